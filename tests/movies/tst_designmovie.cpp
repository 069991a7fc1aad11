// The designer's canvas as the designer window drives it: what it draws, what it reports when
// the operator picks, drags, resizes and nudges elements, and the records it must survive.
#include "core/design/designelements.h"
#include "core/draw/stagecontent.h"
#include "core/draw/winnertext.h"
#include "data/database.h"
#include "movies/designelement.h"
#include "movies/designfixture.h"
#include "movies/flashhost.h"
#include "movies/guidelines.h"
#include "movies/prizeshow.h"
#include "movies/stagemovie.h"
#include "scene/animationclock.h"
#include "scene/backgrounditem.h"
#include "scene/elementlayer.h"
#include "scene/pictureitem.h"
#include "scene/prizeboxitem.h"
#include "scene/scrolltextitem.h"
#include "scene/textitem.h"
#include "support/pixels.h"
#include "support/testfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QGraphicsScene>
#include <QImageWriter>
#include <QPainter>

using DesignFixture::Canvas;

namespace
{

const QColor handleColour(0x2D, 0x8C, 0xF0);
const QColor guideColour(0xFF, 0x2D, 0xAA);

QString writePicture(const TestFolder &folder, const QString &relative, const QSize &size,
                     const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor(30, 140, 60));
    p.fillRect(QRect(QPoint(0, 0), size / 2), QColor(220, 200, 40));
    p.end();
    const QString path = folder.file(relative);
    QDir().mkpath(QFileInfo(path).path());
    if (!QImageWriter(path, format).write(image))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A canvas with a text, a picture and a scrolling text on it.
struct Furnished : Canvas {
    Furnished(const TestFolder &folder, int zoom) : Canvas(zoom)
    {
        put("vbAddTxt", DesignFixture::text("txt_title", 100, 60, 5));
        put("vbAddImg",
            DesignFixture::picture("img_logo000000000000",
                                   writePicture(folder, "Skin/Src/logo.png", {60, 40}, "png"),
                                   {400, 200, 120, 80}, 7));
        put("vbAddStxt", DesignFixture::scrollText("scr_news", {0, 520, 800, 50}, 3));
        spy.clear();
    }
};

// The drawn rectangles of two items agree to a pixel.
bool near(const QRectF &a, const QRectF &b)
{
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
           std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

QString describe(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString geometry(const QString &name, const QRect &r, int depth)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(name)
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .arg(depth);
}

} // namespace

class DesignMovieTest : public QObject
{
    Q_OBJECT

private slots:
    // The prize picture's system element shows as the stage shows it: a frame holding the
    // picture of a prize without one of its own; it moves and resizes like a picture.
    void prizePictureFrame()
    {
        TestFolder folder;
        Canvas c;
        c.put("vbAddImg", DesignFixture::picture("img_jppic", QString(), {100, 100, 300, 200}, 2));
        auto *box = qgraphicsitem_cast<PrizeBoxItem *>(c.movie.elements().item("img_jppic"));
        QVERIFY(box);
        QCOMPARE(box->childItems().size(), 2);
        auto *sample = qgraphicsitem_cast<PictureItem *>(box->childItems().constFirst());
        QVERIFY(sample);
        QCOMPARE(sample->record().path, session().AppPath + "Photos/User.jpg");
        QCOMPARE(sample->pictureRect(), QRectF(14, 14, 272, 172));

        c.put("vbAddImg", DesignFixture::picture("img_jppic", QString(), {120, 100, 200, 100}, 2));
        QCOMPARE(c.movie.elements().item("img_jppic"), box);
        QCOMPARE(box->childItems().size(), 2);
        QCOMPARE(sample->pictureRect(), QRectF(14, 14, 172, 72));

        c.drag(c.onScreen({200, 150}), c.onScreen({240, 170}), Qt::AltModifier);
        QCOMPARE(c.take("ObjChang"), QStringList{geometry("img_jppic", {160, 120, 200, 100}, 2)});
    }

    // The host makes a canvas of the shipped movie file; the canvas takes the host's focus
    // and its commands arrive through the event loop.
    void playsInTheHost()
    {
        TestFolder folder;
        QWidget container;
        FlashHost host(&container, "DesignFlash");
        QSignalSpy spy(&host, &FlashHost::FSCommand);
        host.setMovie(session().DesignMovie);
        QTRY_COMPARE(host.ReadyState(), 4);
        auto *canvas = qobject_cast<DesignMovie *>(host.movieObject());
        QVERIFY(canvas);
        QCOMPARE(host.focusProxy(), canvas->view());
        QCOMPARE(canvas->view()->accessibleName(), QStringLiteral("DesignMovie"));
        host.SetVariable("getAsDepth", "true");
        QCOMPARE(spy.size(), 0);
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0), (QList<QVariant>{"setVbDepth", "1"}));
    }

    // Each variable and what it does to the canvas.
    void vocabulary()
    {
        TestFolder folder;
        Furnished c(folder, 100);
        const ElementLayer &layer = c.movie.elements();
        QCOMPARE(layer.items().size(), 3);

        c.movie.setVariable("autoSize", "75");
        QCOMPARE(c.movie.zoom(), 75);
        QCOMPARE(c.movie.view()->designScale(), 0.75);
        // Anchored at the top-left corner, not centred.
        QCOMPARE(c.onScreen({0, 0}), QPoint(0, 0));
        for (const char *odd : {"abc", "0", "-20", ""}) {
            c.movie.setVariable("autoSize", odd);
            QCOMPARE(c.movie.zoom(), 100);
        }

        c.put("vbAddToolbar", Payload::ToolbarElement{" sst_tool ", 200, 300, 9});
        c.put("vbAddJpBox", DesignFixture::prizeBox("txt_jpname", {300, 400, 200, 60}, 4));
        QVERIFY(layer.item("sst_tool")); // trimmed
        QVERIFY(layer.item("txt_jpname"));

        c.movie.setVariable("selMcByName", "img_logo000000000000|true");
        QCOMPARE(c.take("selObj"),
                 QStringList{geometry("img_logo000000000000", {400, 200, 120, 80}, 7)});
        c.movie.setVariable("selObj", "Null");
        QCOMPARE(c.movie.selectedName(), QString());
        c.movie.setVariable("selMcByName", "txt_title|true");
        c.movie.setVariable("ClsPage", "yes");
        QVERIFY(layer.items().isEmpty());
        QCOMPARE(c.movie.selectedName(), QString());
        QVERIFY(!c.movie.selection().isShown());
        QCOMPARE(c.take("selObj").size(), 1); // only the selection by name

        c.movie.setVariable("setAsBgColor", "1024|768|#336699");
        QCOMPARE(c.movie.background().size(), QSizeF(1024, 768));
        QCOMPARE(c.movie.scene()->sceneRect(), QRectF(0, 0, 1024, 768));
        const QString bg = writePicture(folder, "Skin/Src/bg.jpg", {64, 48}, "jpg");
        c.movie.setVariable("setAsBgImg", bg + "|0|1|1024|768");
        QCOMPARE(c.movie.background().picturePath(), bg);
        QCOMPARE(c.spy.size(), 0);
    }

    // Records too short, for elements that are not there or without a name change nothing and
    // report nothing.
    void oddValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::newRow("short text") << "vbAddTxt"
                                    << "true|txt_x|1|2";
        QTest::newRow("text without name")
            << "vbAddTxt" << Payload::format(DesignFixture::text("  ", 1, 2, 3));
        QTest::newRow("empty picture") << "vbAddImg"
                                       << "";
        QTest::newRow("short scroll") << "vbAddStxt"
                                      << "a|b|c";
        QTest::newRow("short toolbar") << "vbAddToolbar"
                                       << "sst_tool|1|2";
        QTest::newRow("short box") << "vbAddJpBox"
                                   << "ssm_a|1|2|3|4";
        QTest::newRow("select unknown") << "selMcByName"
                                        << "txt_none|true";
        QTest::newRow("select without true") << "selMcByName"
                                             << "txt_title";
        QTest::newRow("select empty") << "selMcByName"
                                      << "";
        QTest::newRow("deselect other") << "selObj"
                                        << "txt_title";
        QTest::newRow("swap one") << "resetAsDepth"
                                  << "txt_title";
        QTest::newRow("swap unknown") << "resetAsDepth"
                                      << "txt_title|img_none";
        QTest::newRow("delete unknown") << "delObj"
                                        << "img_none";
        QTest::newRow("delete nothing") << "delObj"
                                        << "";
        QTest::newRow("short colour") << "setAsBgColor"
                                      << "800|600";
        QTest::newRow("short picture") << "setAsBgImg"
                                       << "x|1";
        QTest::newRow("unknown variable") << "vbAddFoo"
                                          << "1|2|3";
        QTest::newRow("different case") << "clspage"
                                        << "yes";
    }

    void oddValues()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        TestFolder folder;
        Furnished c(folder, 100);
        c.movie.setVariable("selMcByName", "img_logo000000000000|true");
        c.spy.clear();
        c.movie.setVariable(name, value);
        QCOMPARE(c.spy.size(), 0);
        QCOMPARE(c.movie.elements().items().size(), 3);
        QCOMPARE(c.movie.selectedName(), QStringLiteral("img_logo000000000000"));
        QCOMPARE(c.movie.elements().item("txt_title")->zValue(), 5.0);
        QCOMPARE(c.movie.elements().item("img_logo000000000000")->pos(), QPointF(400, 200));
        QCOMPARE(c.movie.background().size(), QSizeF(800, 600));
        QCOMPARE(c.movie.view()->grabFrame().size(), DesignFixture::designSize);
    }

    // A click picks the topmost element under the pointer at any zoom and reports its design
    // geometry; a click beside every element deselects; a right click changes nothing.
    void clickSelects_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::newRow("100%") << 100;
        QTest::newRow("50%") << 50;
    }

    void clickSelects()
    {
        QFETCH(int, zoom);
        TestFolder folder;
        Furnished c(folder, zoom);
        // Over the picture, and above it.
        c.put("vbAddJpBox", DesignFixture::prizeBox("ssm_panel", {450, 250, 200, 100}, 8));
        c.spy.clear();

        QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, c.onScreen({405, 205}));
        QCOMPARE(c.take("selObj"),
                 QStringList{geometry("img_logo000000000000", {400, 200, 120, 80}, 7)});
        QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, c.onScreen({500, 270}));
        QCOMPARE(c.take("selObj"), QStringList{geometry("ssm_panel", {450, 250, 200, 100}, 8)});
        // The panel's shadow reaches over the picture; the picture is what is hit there.
        QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, c.onScreen({440, 240}));
        QCOMPARE(c.take("selObj"),
                 QStringList{geometry("img_logo000000000000", {400, 200, 120, 80}, 7)});

        QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, c.onScreen({110, 70}));
        const QStringList text = c.take("selObj");
        QCOMPARE(text.size(), 1);
        const QStringList fields = text.first().split('|');
        QCOMPARE(fields.size(), 6);
        const auto *title = qgraphicsitem_cast<TextItem *>(c.movie.elements().item("txt_title"));
        QCOMPARE(fields.mid(0, 3), (QStringList{"txt_title", "100", "60"}));
        QCOMPARE(fields.at(3).toInt(), qRound(title->boxRect().width()));
        QCOMPARE(fields.at(4).toInt(), qRound(title->boxRect().height()));
        QCOMPARE(fields.at(5), QStringLiteral("5"));
        QCOMPARE(c.movie.view()->accessibleDescription(), QStringLiteral("txt_title"));

        QTest::mouseClick(c.viewport(), Qt::RightButton, {}, c.onScreen({405, 205}));
        QTest::mouseClick(c.viewport(), Qt::RightButton, {}, c.onScreen({700, 100}));
        QCOMPARE(c.movie.selectedName(), QStringLiteral("txt_title"));

        QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, c.onScreen({700, 100}));
        QCOMPARE(c.take("selObj"), QStringList{QString()});
        QCOMPARE(c.movie.selectedName(), QString());
        QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, c.onScreen({700, 100}));
        QCOMPARE(c.spy.size(), 0); // nothing was selected
    }

    // A drag is one change, reported when the button is let go, in design pixels; a click
    // without movement is none.
    void dragReportsOnce_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::newRow("100%") << 100;
        QTest::newRow("50%") << 50;
    }

    void dragReportsOnce()
    {
        QFETCH(int, zoom);
        TestFolder folder;
        Furnished c(folder, zoom);
        c.put("vbAddToolbar", Payload::ToolbarElement{"sst_tool", 200, 300, 9});
        const QPoint grip = c.onScreen({120, 70});
        QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, grip);
        c.take("selObj");
        QTest::mouseClick(c.viewport(), Qt::LeftButton, {}, grip);
        QCOMPARE(c.spy.size(), 0);

        c.press(grip);
        c.moveHeld(grip + QPoint(1, 0)); // a tremble is no drag
        c.release(grip + QPoint(1, 0));
        QCOMPARE(c.spy.size(), 0);

        // Free drags: these places lie beside other elements' edges.
        c.drag(grip, grip + QPoint(40, 20), Qt::AltModifier);
        const int scale = 100 / zoom;
        QCOMPARE(c.take("ObjChang"),
                 QStringList{
                     QStringLiteral("txt_title|%1|%2").arg(100 + 40 * scale).arg(60 + 20 * scale)});
        QCOMPARE(c.movie.elements().item("txt_title")->pos(),
                 QPointF(100 + 40 * scale, 60 + 20 * scale));
        QCOMPARE(c.movie.selection().frame().topLeft(), QPoint(100 + 40 * scale, 60 + 20 * scale));

        // Sized elements report their whole geometry; the tool strip moves but never acts.
        c.drag(c.onScreen({450, 240}), c.onScreen({350, 140}), Qt::AltModifier);
        QCOMPARE(c.take("ObjChang"),
                 QStringList{geometry("img_logo000000000000", {300, 100, 120, 80}, 7)});
        c.drag(c.onScreen({222, 332}), c.onScreen({262, 332}), Qt::AltModifier);
        QCOMPARE(c.take("ObjChang"), QStringList{QStringLiteral("sst_tool|240|300")});
        QCOMPARE(c.movie.selectedName(), QStringLiteral("sst_tool"));
    }

    // The handles resize pictures, scrolling texts and prize boxes, never below the minimum;
    // texts have none.
    void resizeByHandle()
    {
        TestFolder folder;
        Furnished c(folder, 50);
        c.movie.setVariable("selMcByName", "img_logo000000000000|true");
        c.spy.clear();
        QGraphicsItem *corner = c.movie.selection().item(SelectionHandles::Handle::BottomRight);
        QVERIFY(corner->isVisible());
        // Grabbed a little beside its centre: still the handle.
        const QPoint at = c.onScreen({520, 280}) + QPoint(2, -2);
        c.drag(at, at + QPoint(30, 10));
        QCOMPARE(c.take("ObjChang"),
                 QStringList{geometry("img_logo000000000000", {400, 200, 180, 100}, 7)});
        const auto *logo =
            qgraphicsitem_cast<PictureItem *>(c.movie.elements().item("img_logo000000000000"));
        QCOMPARE(logo->pictureRect(), QRectF(0, 0, 180, 100));
        QCOMPARE(logo->record().w, 180);

        const QPoint topLeft = c.onScreen({400, 200});
        c.drag(topLeft, topLeft + QPoint(400, 400));
        QCOMPARE(c.take("ObjChang"),
                 QStringList{
                     geometry("img_logo000000000000",
                              {572, 292, DesignMovie::minimumSize, DesignMovie::minimumSize}, 7)});

        c.movie.setVariable("selMcByName", "txt_title|true");
        QVERIFY(c.movie.selection().isShown());
        QVERIFY(!corner->isVisible());
    }

    // A drag that ends 3 screen pixels beside another element's edge lands on it, with a guide
    // drawn there until the button is let go; with Alt held it lands where it was dropped. The
    // handles snap the dragged side alike; the arrow keys never snap.
    void snapsWhileDragging_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("free");
        QTest::newRow("100%") << 100 << false;
        QTest::newRow("50%") << 50 << false;
        QTest::newRow("100% with Alt") << 100 << true;
        QTest::newRow("50% with Alt") << 50 << true;
    }

    void snapsWhileDragging()
    {
        QFETCH(int, zoom);
        QFETCH(bool, free);
        const Qt::KeyboardModifiers modifiers = free ? Qt::AltModifier : Qt::NoModifier;
        Canvas c(zoom);
        c.put("vbAddJpBox", DesignFixture::prizeBox("ssm_a", {100, 100, 200, 60}, 4));
        c.put("vbAddJpBox", DesignFixture::prizeBox("ssm_b", {500, 380, 120, 80}, 6));
        c.spy.clear();
        const GuideLines &guides = c.movie.guides();
        const QPoint from = c.onScreen({560, 420});
        // ssm_b's left edge 3 screen pixels right of ssm_a's.
        const QPoint to = from + c.onScreen({100, 200}) + QPoint(3, 0) - c.onScreen({500, 380});
        const int column = c.onScreen({100, 0}).x();
        const auto guideInk = [&c](const QRect &area) {
            return pixelsNear(c.movie.view()->grabFrame(), area, guideColour, 40);
        };
        const QRect alongColumn(column - 1, 0, 3, DesignFixture::designSize.height() * zoom / 100);

        c.press(from);
        for (int i = 1; i <= 4; ++i)
            c.moveHeld(from + (to - from) * i / 4, modifiers);
        if (free) {
            QVERIFY(!guides.isVisible());
            QCOMPARE(guideInk(alongColumn), 0);
        } else {
            QVERIFY(guides.isVisible());
            QCOMPARE(guides.lines(), QList{QLineF(100, 0, 100, 600)});
            QVERIFY(guideInk(alongColumn) > 50);
        }
        c.release(to, modifiers);
        const int left = free ? 100 + 3 * 100 / zoom : 100;
        QCOMPARE(c.take("ObjChang"), QStringList{geometry("ssm_b", {left, 200, 120, 80}, 6)});
        QVERIFY(!guides.isVisible());
        QCOMPARE(guideInk(QRect(QPoint(0, 0), DesignFixture::designSize * zoom / 100)), 0);

        // The right side 3 screen pixels short of ssm_a's right edge.
        const QPoint side = c.onScreen(QPointF(left + 120, 240));
        c.drag(side, c.onScreen({300, 240}) - QPoint(3, 0), modifiers);
        const int width = (free ? 300 - 3 * 100 / zoom : 300) - left;
        QCOMPARE(c.take("ObjChang"), QStringList{geometry("ssm_b", {left, 200, width, 80}, 6)});

        QTest::keyClick(c.movie.view(), Qt::Key_Left);
        QCOMPARE(c.take("ObjChang"), QStringList{geometry("ssm_b", {left - 1, 200, width, 80}, 6)});
        QVERIFY(!guides.isVisible());
    }

    // The arrow keys move the selected element by one design pixel, by ten with Shift, each
    // press one change.
    void arrowKeys()
    {
        TestFolder folder;
        Furnished c(folder, 50);
        QTest::keyClick(c.movie.view(), Qt::Key_Left);
        QCOMPARE(c.spy.size(), 0);
        c.movie.setVariable("selMcByName", "scr_news|true");
        c.spy.clear();
        QTest::keyClick(c.movie.view(), Qt::Key_Right);
        QTest::keyClick(c.movie.view(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(c.movie.view(), Qt::Key_Up);
        QCOMPARE(c.take("ObjChang"), (QStringList{geometry("scr_news", {1, 520, 800, 50}, 3),
                                                  geometry("scr_news", {1, 530, 800, 50}, 3),
                                                  geometry("scr_news", {1, 529, 800, 50}, 3)}));
        QCOMPARE(c.movie.selection().frame(), QRect(1, 529, 800, 50));
        // The view never scrolls away from the design's corner.
        QCOMPARE(c.onScreen({0, 0}), QPoint(0, 0));
    }

    void depths()
    {
        TestFolder folder;
        Canvas c;
        c.movie.setVariable("getAsDepth", "true");
        QCOMPARE(c.take("setVbDepth"), QStringList{"1"});
        Furnished f(folder, 100);
        f.movie.setVariable("getAsDepth", "true");
        QCOMPARE(f.take("setVbDepth"), QStringList{"8"});

        f.movie.setVariable("resetAsDepth", "img_logo000000000000|scr_news");
        QCOMPARE(f.movie.elements().item("img_logo000000000000")->zValue(), 3.0);
        QCOMPARE(f.movie.elements().item("scr_news")->zValue(), 7.0);
        // A later change keeps the swapped order.
        f.movie.setVariable("selMcByName", "img_logo000000000000|true");
        QTest::keyClick(f.movie.view(), Qt::Key_Left);
        QCOMPARE(f.take("ObjChang"),
                 QStringList{geometry("img_logo000000000000", {399, 200, 120, 80}, 3)});
        QCOMPARE(f.movie.elements().item("img_logo000000000000")->zValue(), 3.0);
    }

    void deleteSelected()
    {
        TestFolder folder;
        Furnished c(folder, 100);
        c.movie.setVariable("delObj", "txt_title");
        QCOMPARE(c.spy.size(), 0);
        c.movie.setVariable("selMcByName", "img_logo000000000000|true");
        c.spy.clear();
        c.movie.setVariable("delObj", "img_logo000000000000");
        QCOMPARE(c.take("selObj"), QStringList{QString()});
        QVERIFY(!c.movie.elements().item("img_logo000000000000"));
        QVERIFY(!c.movie.selection().isShown());
        QTest::keyClick(c.movie.view(), Qt::Key_Left);
        QCOMPARE(c.spy.size(), 0);
    }

    // A record for a known name replaces that element: one item, still selected, the handles
    // on its new geometry; a record that only moves a picture keeps it decoded.
    void recordForKnownName()
    {
        TestFolder folder;
        Furnished c(folder, 100);
        const ElementLayer &layer = c.movie.elements();
        c.movie.view()->grabFrame();
        auto *logo = qgraphicsitem_cast<PictureItem *>(layer.item("img_logo000000000000"));
        QVERIFY(logo->isRenderedAt(1));
        c.movie.setVariable("selMcByName", "img_logo000000000000|true");
        c.spy.clear();

        Payload::ImageElement moved = logo->record();
        moved.x = 10;
        moved.y = 20;
        c.put("vbAddImg", moved);
        QCOMPARE(layer.items().size(), 3);
        QCOMPARE(layer.item("img_logo000000000000"), logo);
        QVERIFY(logo->isRenderedAt(1));
        QCOMPARE(c.movie.selectedName(), QStringLiteral("img_logo000000000000"));
        QCOMPARE(c.movie.selection().frame(), QRect(10, 20, 120, 80));
        QCOMPARE(c.spy.size(), 0);

        // Another kind under the same name; "sel" selects it and reports.
        Payload::TextElement text = DesignFixture::text("img_logo000000000000", 30, 40, 2);
        text.selected = true;
        c.put("vbAddTxt", text);
        QCOMPARE(layer.items().size(), 3);
        QVERIFY(qgraphicsitem_cast<TextItem *>(layer.item("img_logo000000000000")));
        QCOMPARE(c.take("selObj").size(), 1);
        QCOMPARE(c.movie.selection().frame().topLeft(), QPoint(30, 40));
        QVERIFY(!c.movie.selection().item(SelectionHandles::Handle::TopLeft)->isVisible());
    }

    // Handles keep their size on screen; the frame follows the zoom.
    void handlesKeepTheirScreenSize()
    {
        TestFolder folder;
        QList<int> handleInk;
        for (int zoom : {25, 100}) {
            Furnished c(folder, zoom);
            c.movie.setVariable("selMcByName", "img_logo000000000000|true");
            const QPoint corner = c.onScreen({520, 280});
            const QImage frame = c.movie.view()->grabFrame();
            const int half = SelectionHandles::handleSize / 2;
            handleInk << pixelsNear(frame,
                                    QRect(corner - QPoint(half, half), QSize(2 * half, 2 * half)),
                                    handleColour, 10);
        }
        QVERIFY(handleInk.at(1) >= 30);
        QCOMPARE(handleInk.at(0), handleInk.at(1));
    }

    // A saved design loaded into the canvas at 100 % and into the stage: every element lies
    // where the stage draws it, the prize's name and message fitted into their slots as the
    // stage fits the prize's own, a picture with its reflection, a hidden element where the
    // stage would draw it if it were shown; hidden ones are dimmed, shown ones are not.
    void everyElementWhereTheStageDrawsIt()
    {
        TestFolder folder;
        // The prize's texts as the designer shows them, so their fitting compares too.
        folder.addPrize(1, "奖品名称", 2, 1, "中奖信息");
        const Database skin = folder.openSkinDb();
        const QString reflected = "img_reflected0000001";
        writePicture(folder, "Skin/Src/photo.png", {90, 60}, "png");
        skin.exec("INSERT INTO LuckSkin (ObjName, ObjType, ObjDepth, ObjX, ObjY, ObjW, ObjH,"
                  " ObjAlpha, ImgPath, isImgFilter, isVisible) VALUES (?, 'vbAddImg', 20, 1300,"
                  " 200, 180, 240, 100, ?, 'true', 1)",
                  {reflected, "Skin\\Src\\photo.png"});
        // The message's slot as the operator set it; the name's as an older design has it.
        skin.exec("UPDATE LuckSkin SET ObjW = 1000, ObjH = 120 WHERE ObjName = 'txt_jxname'");
        skin.exec("UPDATE LuckSkin SET ObjW = 0, ObjH = 0 WHERE ObjName = 'txt_jpname'");
        skin.exec("UPDATE LuckSkin SET isVisible = 1 WHERE ObjName = 'txt_winner'");

        StageMovie stage(MovieFile::read(session().StageMovie), nullptr);
        stage.clock().setManual(true);
        StageContent::Sink sink{[&stage](const QString &name, const QString &value) {
            stage.setVariable(name, value);
        }};
        sink.seedText =
            skin.query("SELECT fTxt FROM LuckSkin WHERE ObjName = 'txt_seed'").value(0).toString();
        const StageContent::Loaded loaded =
            StageContent::load(skin, folder.mainDb(), folder.path(), {1920, 1080}, sink);
        // The winner whose text reads as the design's sample.
        const ParticipantValues winner{"13812345678", "姓名", "分组"};
        for (const auto &[name, value] : WinnerText::shown(loaded.winnerElement, winner, true))
            stage.setVariable(name, value);
        const PrizeShow::Prize prize = stage.prizes().prize(1);
        QVERIFY(prize.name && prize.message);

        const QStringList hidden{"txt_jxname", "txt_defaulttitle0001", reflected};
        for (const QString &name : hidden)
            skin.exec("UPDATE LuckSkin SET isVisible = 0 WHERE ObjName = ?", {name});
        Canvas c;
        for (const auto &[name, value] : DesignElements::loadAll(skin, folder.path()))
            c.movie.setVariable(name, value);

        // The prize box is the designer's outline alone: the stage draws nothing of it.
        RecordSet rows = skin.query("SELECT ObjName FROM LuckSkin WHERE ObjType <> 'vbAddJpBox'");
        QCOMPARE(rows.recordCount(), 9);
        for (; !rows.eof(); rows.moveNext()) {
            const QString name = rows.text("ObjName");
            const QGraphicsItem *drawn = c.movie.elements().item(name);
            const QGraphicsItem *shown = name == "txt_jpname"   ? prize.name
                                         : name == "txt_jxname" ? prize.message
                                                                : stage.elements().item(name);
            QVERIFY2(drawn && shown, qPrintable(name));
            const QRectF onCanvas = DesignElement::rect(drawn);
            const QRectF onStage = DesignElement::rect(shown);
            QVERIFY2(near(onCanvas, onStage), qPrintable(name + ": canvas " + describe(onCanvas) +
                                                         ", stage " + describe(onStage)));
            if (const auto *text = qgraphicsitem_cast<const TextItem *>(drawn)) {
                const auto *staged = qgraphicsitem_cast<const TextItem *>(shown);
                QCOMPARE(text->shownFont().pixelSize(), staged->shownFont().pixelSize());
                QVERIFY2(near(text->sceneBoundingRect(), staged->sceneBoundingRect()),
                         qPrintable(name + " text"));
            }
            const auto *dim = qobject_cast<QGraphicsOpacityEffect *>(drawn->graphicsEffect());
            QCOMPARE(dim != nullptr, hidden.contains(name));
            if (dim)
                QCOMPARE(dim->opacity(), 0.4);
        }
        // The shipped name centred in its default slot, the message in the one set.
        QCOMPARE(DesignElement::rect(c.movie.elements().item("txt_jpname")),
                 QRect(600, 670, 720, 90));
        QCOMPARE(DesignElement::rect(c.movie.elements().item("txt_jxname")).size(),
                 QSize(1000, 120));
        QCOMPARE(DesignElement::rect(c.movie.elements().item(reflected)).size(), QSize(180, 240));
    }

    // The slot the window sends for a system text: the text refitted and its frame shown; a
    // record sent again keeps the slot, and drops the dimming until told again.
    void textSlotAndDimming_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QSize>("size");
        QTest::newRow("slot") << "txt_jpname|500|80" << QSize(500, 80);
        QTest::newRow("blanks") << " txt_jpname |500|80" << QSize(500, 80);
        QTest::newRow("too large") << "txt_jpname|99999|80" << QSize(32767, 80);
        QTest::newRow("negative: follows the text") << "txt_jpname|-5|80" << QSize(0, 0);
        QTest::newRow("not numbers: follows the text") << "txt_jpname|a|b" << QSize(0, 0);
        QTest::newRow("too few fields: nothing") << "txt_jpname|500" << QSize(-1, -1);
        QTest::newRow("unknown name: nothing") << "txt_other|500|80" << QSize(-1, -1);
    }
    void textSlotAndDimming()
    {
        QFETCH(QString, slot);
        QFETCH(QSize, size);
        Canvas c;
        c.put("vbAddTxt", DesignFixture::text("txt_jpname", 100, 60, 5));
        auto *text = qgraphicsitem_cast<TextItem *>(c.movie.elements().item("txt_jpname"));
        const QSizeF free = text->boxRect().size();
        c.movie.setVariable("setTxtSlot", slot);
        const QSizeF expected = size == QSize(-1, -1) ? free : size.isEmpty() ? free : QSizeF(size);
        QCOMPARE(text->boxRect().size(), expected);
        QCOMPARE(text->childItems().size(), size == QSize(-1, -1) ? 0 : 1);

        c.movie.setVariable("setObjVisible", "txt_jpname|false");
        QVERIFY(text->graphicsEffect());
        c.put("vbAddTxt", DesignFixture::text("txt_jpname", 120, 60, 5));
        QCOMPARE(c.movie.elements().item("txt_jpname"), text);
        QCOMPARE(text->boxRect().size(), expected);
        QVERIFY(!text->graphicsEffect());
    }

    // What the canvas shows at 100 % is what the stage shows, pixel for pixel, apart from the
    // designer's own looks of the prize box and the tool strip.
    void showsWhatTheStageShows()
    {
        TestFolder folder;
        StageMovie stage(MovieFile::read(session().StageMovie), nullptr);
        stage.clock().setManual(true);
        stage.view()->showOffscreen(DesignFixture::designSize);
        Canvas c;
        const QString photo = writePicture(folder, "Skin/Src/photo.jpg", {90, 60}, "jpg");
        const QString bg = writePicture(folder, "Skin/Src/bgpic.png", {300, 200}, "png");
        const QList<std::pair<const char *, QString>> design{
            {"setAsBgColor", "800|600|0x203858"},
            {"setAsBgImg", bg + "|2|0|800|600"},
            {"vbAddTxt", Payload::format(DesignFixture::text("txt_title", 37, 41, 5))},
            {"vbAddImg", Payload::format(DesignFixture::picture("img_photo00000000000", photo,
                                                                {480, 90, 180, 120}, 6))},
            {"vbAddStxt",
             Payload::format(DesignFixture::scrollText("scr_news", {0, 520, 800, 50}, 3))},
            {"vbAddJpBox",
             Payload::format(DesignFixture::prizeBox("img_jppic", {60, 200, 300, 220}, 4))},
            {"vbAddToolbar", Payload::format(Payload::ToolbarElement{"sst_tool", 400, 440, 9})},
        };
        for (const auto &[name, value] : design) {
            stage.setVariable(name, value);
            c.movie.setVariable(name, value);
        }
        const QImage shown = stage.view()->grabFrame();
        const QImage drawn = c.movie.view()->grabFrame();
        QCOMPARE(drawn.size(), shown.size());

        // Not two empty pictures: the text, the photo and the running line are there.
        QVERIFY(pixelsNear(shown, QRect(37, 41, 300, 60), QColor(0xFF, 0xE0, 0x82), 30) > 100);
        QVERIFY(pixelsNear(shown, QRect(480, 90, 90, 60), QColor(220, 200, 40), 30) > 4000);
        QVERIFY(pixelsNear(shown, QRect(0, 520, 800, 50), Qt::white, 30) > 100);

        QRegion designerOnly;
        for (const char *name : {"img_jppic", "sst_tool"})
            designerOnly += stage.elements().item(name)->sceneBoundingRect().toAlignedRect();
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (designerOnly.contains(QPoint(x, y)) || shown.pixel(x, y) == drawn.pixel(x, y))
                    continue;
                if (differing++ == 0)
                    first = QPoint(x, y);
            }
        }
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ, first at %2,%3")
                                                .arg(differing)
                                                .arg(first.x())
                                                .arg(first.y())));
        // The canvas has no clock: its running line stands where the stage's starts.
        QTest::qWait(50);
        QCOMPARE(
            qgraphicsitem_cast<ScrollTextItem *>(c.movie.elements().item("scr_news"))->offset(),
            0.0);
    }
};

QTEST_MAIN(DesignMovieTest)
#include "tst_designmovie.moc"
