#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// Choosing a picture file for the design: the file dialog with its filter, and the check that
// the file is a picture the canvas and the stage can show.
namespace PictureChoice
{

inline QString filter()
{
    return QCoreApplication::translate(
        "PictureChoice",
        "图片文件(*.png,*.jpg,*.gif,*.bmp)|*.png;*.jpg;*.gif;*.bmp|PNG Files(*.png)|*.png|"
        "JPG Files(*.jpg)|*.jpg|GIF Files(*.gif)|*.gif|BMP Files(*.bmp)|*.bmp");
}
// Larger pictures cannot be decoded within the memory one picture may take.
inline constexpr int largestSide = 10000;

// Why the file cannot be shown; empty when it can.
QString problemWith(const QString &path);
// What the picture is for; the dialog's title says it.
enum class Purpose { PictureElement, Background };
QString titleFor(Purpose purpose);
// Asks for a picture; empty when cancelled or refused (the refusal already said why).
QString choose(QWidget *parent, Purpose purpose);

} // namespace PictureChoice
