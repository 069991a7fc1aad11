/*
 * Lets the operator pick a picture file and accepts it only if Qt can read it as an image with
 * neither side above largestSide. choose() opens the file dialog, checks the path with
 * problemWith(), and returns either the path or an empty string. Cancelling also gives an empty
 * string; a refused file gives one after a warning.
 */
#include "designer/picturechoice.h"

#include "ui/dialogservice.h"

#include <QImageReader>

namespace PictureChoice
{

QString problemWith(const QString &path)
{
    QImageReader reader(path);
    // The format is decided from the file's content, so a misleading extension neither rejects a
    // good picture nor lets a bad one through.
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    // An invalid size also refuses files whose format cannot report its dimensions.
    if (!reader.canRead() || !size.isValid())
        return QCoreApplication::translate(
                   "PictureChoice",
                   "文件 \"%1\" 不是可以读取的图片，请选择 PNG、JPG、GIF 或 BMP 图片。")
            .arg(path);
    // Each side is checked on its own; a side exactly equal to largestSide is accepted.
    if (size.width() > largestSide || size.height() > largestSide)
        return QCoreApplication::translate(
                   "PictureChoice", "图片太大 (%1×%2 像素)，请选择边长不超过 %3 像素的图片。")
            .arg(size.width())
            .arg(size.height())
            .arg(largestSide);
    return {};
}

QString titleFor(Purpose purpose)
{
    return purpose == Purpose::Background
               ? QCoreApplication::translate("PictureChoice", "选择背景图片")
               : QCoreApplication::translate("PictureChoice", "选择图片元素的图片");
}

QString choose(QWidget *parent, Purpose purpose)
{
    // The name is trimmed, so a path made only of whitespace counts as a cancelled choice.
    const QString chosen = dialogs().openFileName(parent, titleFor(purpose), filter()).trimmed();
    if (chosen.isEmpty())
        return {};
    if (const QString problem = problemWith(chosen); !problem.isEmpty()) {
        showWarning(parent, problem);
        return {};
    }
    return chosen;
}

} // namespace PictureChoice
