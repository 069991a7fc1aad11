// The screen designer on a large design: opening it until every element is drawn, and one move
// reported by the canvas until it is stored and drawn again.
#include "benchmark.h"

#include "core/files/programart.h"
#include "designer/frmdesign.h"
#include "movies/designmovie.h"
#include "movies/designview.h"
#include "movies/flashhost.h"
#include "movies/movie.h"
#include "ui/session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QImageWriter>
#include <QPixmapCache>

#include <algorithm>

namespace
{

constexpr int elementsPerKind = 67; // about 200 elements in all
constexpr int openRuns = 7;
constexpr int moveRuns = 101;
const QSize photoSize(1920, 1080);

QString writePicture(int i)
{
    const QString stored = QStringLiteral("Skin\\Src\\bench_%1.jpg").arg(i);
    QImageWriter writer(session().AppPath + QStringLiteral("Skin/Src/bench_%1.jpg").arg(i), "jpg");
    writer.setQuality(85);
    if (!writer.write(
            ProgramArt::samplePhoto(photoSize, QColor::fromHsv((i * 41) % 360, 160, 200))))
        qFatal("cannot write a picture");
    return stored;
}

// Texts, full-HD pictures and scrolling texts spread over a 1920 x 1080 design.
void addElements()
{
    const Database skin = Database::open(session().SkinDbConnStr);
    Transaction tx(skin);
    const QString sql = QStringLiteral(
        "INSERT INTO LuckSkin (ObjName, ObjType, ObjDepth, ObjX, ObjY, ObjW, ObjH, ObjAlpha,"
        " bgColor, bgAlpha, borderNum, borderType, ImgPath, fTxt, fFont, fColor, fSize, SrcV)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, 100, '0x202020', 40, 6, 'round', ?, ?,"
        " 'WenQuanYi Micro Hei', '0xFFFFFF', ?, 3)");
    int depth = 100;
    for (int i = 0; i < elementsPerKind; ++i) {
        const int x = (i * 131) % 1700, y = (i * 71) % 1000;
        skin.exec(sql, {QStringLiteral("txt_bench%1").arg(i, 11, 10, QLatin1Char('0')),
                        QStringLiteral("vbAddTxt"), depth++, x, y, 0, 0, QString(),
                        QStringLiteral("欢迎光临 第%1号").arg(i), 24 + i % 30});
        skin.exec(sql, {QStringLiteral("img_bench%1").arg(i, 11, 10, QLatin1Char('0')),
                        QStringLiteral("vbAddImg"), depth++, y, x % 900, 320, 180, writePicture(i),
                        QString(), 0});
        skin.exec(sql, {QStringLiteral("scr_bench%1").arg(i, 11, 10, QLatin1Char('0')),
                        QStringLiteral("vbAddStxt"), depth++, x / 2, y, 900, 50, QString(),
                        QStringLiteral("滚动文字 第%1条 · 祝您好运").arg(i), 26});
    }
    tx.commit();
}

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// Opens the designer and waits until the design is on the canvas and every element drawn: the
// whole canvas at 100 %, not only the part the window shows, so every picture is decoded.
frmDesign *openDesigner()
{
    auto *designer = new frmDesign;
    // Room for the whole design, so it opens at 100 % rather than fitted to a small screen.
    designer->resize(2600, 1500);
    designer->show();
    while (!designer->isLoaded())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    auto *canvas = qobject_cast<DesignMovie *>(designer->objMainFlash()->movieObject());
    if (!canvas || canvas->view()->grabFrame().size() != QSize(1920, 1080))
        qFatal("the canvas did not show the design");
    return designer;
}

void closeDesigner(frmDesign *designer)
{
    designer->close();
    delete designer;
}

} // namespace

BENCHMARK("designer-open")
{
    addElements();
    closeDesigner(openDesigner()); // warm-up
    QList<double> times;
    for (int run = 0; run < openRuns; ++run) {
        // Every opening decodes its pictures afresh, as the first one of a session does.
        QPixmapCache::clear();
        QElapsedTimer timer;
        timer.start();
        frmDesign *designer = openDesigner();
        times << timer.nsecsElapsed() / 1e6;
        closeDesigner(designer);
    }
    return Bench::figure(QStringLiteral("median_ms"), median(times)) + QLatin1Char(' ') +
           QStringLiteral("elements=%1").arg(elementsPerKind * 3);
}

BENCHMARK("designer-move")
{
    addElements();
    frmDesign *designer = openDesigner();
    Movie *canvas = designer->objMainFlash()->movieObject();
    const QString name = QStringLiteral("img_bench%1").arg(5, 11, 10, QLatin1Char('0'));
    QList<double> times;
    for (int run = 0; run < moveRuns; ++run) {
        const QString args = QStringLiteral("%1|%2|%3|320|180|0")
                                 .arg(name)
                                 .arg(100 + run % 2 * 40)
                                 .arg(200 + run % 3);
        QElapsedTimer timer;
        timer.start();
        emit canvas->command(QStringLiteral("ObjChang"), args);
        // The report arrives queued; storing it posts the canvas's repaint, which runs next.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (run > 0)
            times << timer.nsecsElapsed() / 1e6;
    }
    if (!designer->DesignModified())
        qFatal("the moves were not stored");
    closeDesigner(designer);
    return Bench::figure(QStringLiteral("median_ms"), median(times));
}
