// The screen element items on their own: what each draws and where, from its record.
#include "scene/backgrounditem.h"
#include "scene/elementlayer.h"
#include "scene/itemstyle.h"
#include "scene/picturedecode.h"
#include "scene/pictureitem.h"
#include "scene/prizeboxitem.h"
#include "scene/rendercache.h"
#include "scene/scrolltextitem.h"
#include "scene/textitem.h"
#include "scene/toolbaritem.h"
#include "support/pixels.h"
#include "ui/uifont.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Payload;

namespace
{

// The scene rendered 1:1 (or at `scale`) onto black.
QImage renderScene(QGraphicsScene &scene, const QSize &size, qreal scale = 1)
{
    // The image is `scale` times larger while the source rect stays at the logical size, so scale
    // 2 draws the scene at double density.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    // A black ground, so later checks can expect Qt::black wherever nothing was drawn.
    image.fill(Qt::black);
    QPainter p(&image);
    scene.render(&p, QRectF(image.rect()), QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

TextElement text(const QString &content, int size = 40,
                 const QString &family = "WenQuanYi Micro Hei")
{
    // The record the tests read back at position 100,50 and depth 3, with a bold font of `size` px
    // in `family` whose ink the tests count as red pixels.
    return TextElement{false,      "txt_test000000000000",
                       3,          100,
                       50,         100,
                       "0xFFFFFF", 100,
                       10,         "round",
                       content,    Font{family, "0xFF0000", size, true, false, false}};
}

QString writeImage(const QTemporaryDir &dir, const QString &name, const QSize &size,
                   const QColor &color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(name);
    // qFatal ends the whole run, since the tests that follow would decode a file that isn't there.
    if (!image.save(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class StageItemsTest : public QObject
{
    Q_OBJECT

private slots:
    // The shell sets the family that shows Chinese once; so does this test.
    void initTestCase() { ItemStyle::setChineseFamily(cjkFontFamily()); }

    // One element per name: a second record updates the item, a record of another kind
    // replaces it, and removing a name takes its item (and a prize part's slot) away.
    void elementLayerKeepsOneItemPerName()
    {
        QGraphicsScene scene;
        ElementLayer layer(&scene);
        // A second text with the same name returns the same item, updated in place, and the scene
        // still holds one item.
        TextItem *first = layer.putText(text("甲"));
        QCOMPARE(layer.putText(text("乙")), first);
        QCOMPARE(scene.items().size(), 1);

        // An image record with the text's own name: the layer swaps the TextItem for a
        // PictureItem, still under one name and one scene item.
        ImageElement picture{false, first->record().name, 3, 10, 10, 50, 40, 100, false, ""};
        PictureItem *replaced = layer.putImage(picture);
        QCOMPARE(layer.item(picture.name), replaced);
        QCOMPARE(scene.items().size(), 1);

        // The name "img_jppic" maps to the Picture slot (see prizeBoxSlots), so the layer
        // registers the box there until the box is removed.
        PrizeBoxItem *box = layer.putPrizeBox({"img_jppic", 0, 0, 100, 100, 1, std::nullopt});
        QCOMPARE(layer.slotBox(PrizeBoxItem::Slot::Picture), box);
        QVERIFY(layer.remove("img_jppic"));
        QCOMPARE(layer.slotBox(PrizeBoxItem::Slot::Picture), nullptr);
        // remove returns true only when the name was present, so a second call on the same name
        // returns false.
        QVERIFY(layer.remove(picture.name));
        QVERIFY(!layer.remove(picture.name));
        QVERIFY(scene.items().isEmpty());
        QVERIFY(layer.items().isEmpty());
    }

    // Lines break at every kind of line end, and `count` lines are as high as a text of them.
    void linesOfText()
    {
        // \r\n counts as one break, not two, so no empty line appears between a and b.
        QCOMPARE(ItemStyle::linesOf("a\r\nb\rc\nd"), QStringList({"a", "b", "c", "d"}));
        const QFont font = ItemStyle::fontFor(Font{"", "0x000000", 40, true});
        // linesHeight(3) equals the measured height of a three-line text, so callers can reserve
        // room for lines without measuring strings.
        QCOMPARE(ItemStyle::linesHeight(3, font), ItemStyle::textSize("一\n二\n三", font).height());
        QVERIFY(ItemStyle::linesHeight(2, font) > ItemStyle::linesHeight(1, font));
    }

    // Chinese text renders even when the requested family has no Chinese glyphs.
    void chineseFallsBackToACjkFont()
    {
        const QString cjk = cjkFontFamily();
        // Stops early with a clear message when no such family is found.
        QVERIFY2(!cjk.isEmpty(), "no font for Simplified Chinese installed");
        QVERIFY(ItemStyle::familyCovers(cjk, "幸运大抽奖"));
        // A family without these glyphs must report no coverage; otherwise the fallback checked
        // below would prove nothing.
        QVERIFY(!ItemStyle::familyCovers("DejaVu Sans", "幸运大抽奖"));
        const QFont font = ItemStyle::fontFor(Font{"DejaVu Sans", "0x000000", 30});
        // Asking for DejaVu Sans still yields the Chinese family among the font's families, at the
        // requested pixel size.
        QVERIFY(font.families().contains(cjk));
        QCOMPARE(font.pixelSize(), 30);

        // A Latin family, a family named in Chinese and no family at all must each still put red
        // ink inside the text's box.
        for (const QString &family : {QString("DejaVu Sans"), QString("宋体"), QString()}) {
            QGraphicsScene scene;
            TextElement e = text("奖奖奖", 60, family);
            // With no background box, red pixels can only come from the glyphs.
            e.bgAlpha = 0;
            auto *item = new TextItem(e);
            scene.addItem(item);
            const QImage image = renderScene(scene, {600, 300});
            const QRect box = item->mapRectToScene(item->boxRect()).toRect();
            // More than 300 near-red pixels (tolerance 30) inside the box counts as rendered text.
            // The family is printed on failure.
            QVERIFY2(pixelsNear(image, box, Qt::red, 30) > 300, qPrintable(family));
        }
    }

    // Bold stays bold at every size and scale: for a family without a bold face Qt thickens
    // only glyphs it draws small and untransformed.
    void boldAtEverySize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("scale");
        // The rows draw at 40, 64, 80 (40×2) and about 27 (64×0.42) screen pixels, covering small,
        // large, scaled-up and scaled-down glyphs.
        QTest::newRow("small") << 40 << 1.0;
        QTest::newRow("large") << 64 << 1.0;
        QTest::newRow("small on a 2x screen") << 40 << 2.0;
        QTest::newRow("large on a small screen") << 64 << 0.42;
    }
    void boldAtEverySize()
    {
        QFETCH(int, size);
        QFETCH(qreal, scale);
        // Indexed by the bool: ink[0] counts regular ink and ink[1] counts bold.
        int ink[2] = {0, 0};
        for (const bool bold : {false, true}) {
            QGraphicsScene scene;
            TextElement e = text("奖品电视", size);
            e.bgAlpha = 0;
            e.font.bold = bold;
            scene.addItem(new TextItem(e));
            const QImage image = renderScene(scene, {800, 300}, scale);
            ink[bold] = pixelsNear(image, image.rect(), Qt::red, 60);
        }
        // Bold must show over 30% more red pixels: 1000 regular pixels need more than 1300 bold
        // ones.
        QVERIFY2(ink[1] > ink[0] * 1.3,
                 qPrintable(QStringLiteral("%1 %2").arg(ink[0]).arg(ink[1])));
    }

    // The text sits on its box, which follows the text; a framed text is centred and shrinks.
    void textGeometry()
    {
        QGraphicsScene scene;
        auto *item = new TextItem(text("幸运"));
        scene.addItem(item);
        // Position and z come straight from the record: x 100, y 50, depth 3.
        QCOMPARE(item->pos(), QPointF(100, 50));
        QCOMPARE(item->zValue(), 3.0);
        const QRectF box = item->boxRect();
        // Two 40 px glyphs give a box wider than 80 and taller than 40. The bounding rect contains
        // the box, leaving room for anything drawn around it.
        QVERIFY(box.width() > 80 && box.height() > 40);
        QVERIFY(item->boundingRect().contains(box));
        const QImage image = renderScene(scene, {800, 400});
        // The white box with round corners: white inside, black just outside its corner.
        QCOMPARE(image.pixelColor(QPoint(100 + 6, 50 + int(box.height() / 2))), QColor(Qt::white));
        QCOMPARE(image.pixelColor(QPoint(100, 50)), QColor(Qt::black));
        QVERIFY(pixelsNear(image, QRect(100, 50, box.width(), box.height()), Qt::red, 30) > 200);

        // Re-read: a longer text, a new place and depth.
        TextElement longer = text("幸运大抽奖 幸运大抽奖");
        longer.x = 10;
        longer.depth = 9;
        // setRecord re-reads position, depth and text: x moves to 10 while y stays 50.
        item->setRecord(longer);
        QCOMPARE(item->pos(), QPointF(10, 50));
        QCOMPARE(item->zValue(), 9.0);
        // The longer text gives a box more than three times the width of the two-character one.
        QVERIFY(item->boxRect().width() > box.width() * 3);

        // In a frame: a little too wide gets a little smaller, far too wide goes onto two
        // lines rather than shrinking below readability.
        item->setFrame(QSizeF(400, 90));
        QCOMPARE(item->boxRect(), QRectF(0, 0, 400, 90));
        QVERIFY(item->shownFont().pixelSize() < 40);
        QVERIFY(item->shownFont().pixelSize() >= 24);
        QVERIFY(item->boundingRect().height() < 90 + 20);
        // At 250 px even 24 px is too wide. The size holds at 24 and the text wraps, so the
        // bounding rect grows taller than 60 and no wider than the frame plus a shadow margin on
        // each side.
        item->setFrame(QSizeF(250, 90));
        QCOMPARE(item->shownFont().pixelSize(), 24);
        QVERIFY(item->boundingRect().height() > 60);
        const qreal margin = ItemStyle::shadowMargin(item->shownFont());
        QVERIFY(item->boundingRect().width() <= 250 + 2 * margin);
        // A short text in the same frame returns to the record's 40 px, so the shrink is worked
        // out again for each record.
        item->setRecord(text("短"));
        QCOMPARE(item->shownFont().pixelSize(), 40);
    }

    void textOpacityAndOddValues()
    {
        QGraphicsScene scene;
        // Every value is out of range: size 0, alpha 150, a negative background alpha and a colour
        // that can't be parsed.
        TextElement e = text("A", 0);
        e.alpha = 150;
        e.bgAlpha = -20;
        e.font.color = "nonsense";
        auto *item = new TextItem(e);
        scene.addItem(item);
        // Alpha 150 gives opacity 1.0 and size 0 gives 1 px: the values are clamped, not rejected.
        QCOMPARE(item->opacity(), 1.0);
        QCOMPARE(item->shownFont().pixelSize(), 1);
        e.alpha = -5;
        e.font.size = 100000;
        item->setRecord(e);
        // Negative alpha gives opacity 0, and a 100000 px size is capped at 1000 px or less.
        QCOMPARE(item->opacity(), 0.0);
        QVERIFY(item->shownFont().pixelSize() <= 1000);
        // Rendering these odd values must still work; no pixels are checked.
        renderScene(scene, {200, 200});
    }

    void pictureDecodesAtShownSize()
    {
        QTemporaryDir dir;
        const QString big = writeImage(dir, "big.jpg", {1920, 1080}, Qt::blue);
        // 1920×1080 fitted into 600×420 scales by min(0.3125, 0.389) = 0.3125, giving 600×337.5
        // centred, with about 41 px left clear above and below.
        const QImage fitted = decodePicture({big, {600, 420}, true, false});
        QCOMPARE(fitted.size(), QSize(600, 420));
        // Fitted: the picture keeps its proportions, centred; the rest stays clear.
        QCOMPARE(fitted.pixelColor(300, 5).alpha(), 0);
        // Row 210, the middle row, is blue in all 600 pixels.
        QVERIFY(pixelsNear(fitted, QRect(0, 210, 600, 1), Qt::blue) == 600);
        // Without fitting, the picture stretches to 300×300 and every pixel is blue.
        const QImage stretched = decodePicture({big, {300, 300}, false, false});
        QCOMPARE(stretched.size(), QSize(300, 300));
        QVERIFY(pixelsNear(stretched, stretched.rect(), Qt::blue) == 300 * 300);
        // Reports the file's own size, not the size it was decoded at.
        QCOMPARE(pictureFileSize(big), QSize(1920, 1080));
    }

    void reflection()
    {
        QTemporaryDir dir;
        const QString path = writeImage(dir, "p.png", {200, 100}, QColor(0, 0, 255));
        // A 200×100 picture with reflection in a 200×200 request: the picture fills the top half
        // and its mirror the bottom half.
        const QImage image = decodePicture({path, {200, 200}, false, true});
        QCOMPARE(image.size(), QSize(200, 200));
        QCOMPARE(image.pixelColor(100, 50), QColor(0, 0, 255));
        // Below: the mirrored picture, faint where it meets it and fading out.
        const int near = image.pixelColor(100, 102).alpha();
        QVERIFY(near > 40 && near < 140);
        QCOMPARE(image.pixelColor(100, 199).alpha(), 0);
    }

    void unreadablePictures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing") << "missing";
        QTest::newRow("corrupt") << "corrupt";
        QTest::newRow("folder") << "folder";
        QTest::newRow("empty path") << "empty";
    }
    void unreadablePictures()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString path = dir.filePath("x.jpg");
        if (kind == "corrupt") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Four header bytes followed by plain text, so the file has a picture's extension but
            // cannot decode.
            f.write(QByteArray("\xFF\xD8\xFF\xE0", 4) + " not really a jpeg");
        } else if (kind == "folder") {
            path = dir.path();
        } else if (kind == "empty") {
            path.clear();
        }
        // Every kind of bad path must decode to a null image.
        QVERIFY(decodePicture({path, {100, 100}, true, false}).isNull());
        QGraphicsScene scene;
        auto *sized =
            new PictureItem(ImageElement{false, "img_a", 1, 10, 10, 100, 80, 100, false, path});
        auto *natural =
            new PictureItem(ImageElement{false, "img_b", 2, 10, 10, 0, 0, 100, true, path});
        scene.addItem(sized);
        scene.addItem(natural);
        QCOMPARE(sized->pictureRect(), QRectF(0, 0, 100, 80));
        QVERIFY(natural->pictureRect().isEmpty());
        const QImage image = renderScene(scene, {200, 200});
        // Nothing is drawn for an unreadable picture, so a point inside both items stays black.
        QCOMPARE(image.pixelColor(50, 50), QColor(Qt::black));
    }

    void pictureItem()
    {
        QTemporaryDir dir;
        const QString path = writeImage(dir, "p.png", {40, 30}, QColor(0, 255, 0));
        QGraphicsScene scene;
        auto *item =
            new PictureItem(ImageElement{false, "img_a", 1, 20, 10, 0, 0, 50, false, path});
        scene.addItem(item);
        // No size of its own: the file's.
        QCOMPARE(item->pictureRect(), QRectF(0, 0, 40, 30));
        // Record alpha 50 gives opacity 0.5.
        QCOMPARE(item->opacity(), 0.5);
        QImage image = renderScene(scene, {100, 100});
        // Half-opaque green over black gives a green of about 255×0.5 ≈ 128, allowing ±2 for
        // rounding.
        QVERIFY(std::abs(image.pixelColor(40, 25).green() - 128) <= 2);
        // With an explicit 80×60 at the origin the picture stretches to fill it: 79,59 is green
        // and 81,61, past its edge, is black.
        item->setRecord(ImageElement{false, "img_a", 1, 0, 0, 80, 60, 100, false, path});
        image = renderScene(scene, {100, 100});
        QCOMPARE(image.pixelColor(79, 59), QColor(0, 255, 0));
        QCOMPARE(image.pixelColor(81, 61), QColor(Qt::black));
        // Crisp on a double-density screen: decoded at twice the size.
        QCOMPARE(item->requestAt(2).size, QSize(160, 120));
    }

    void background_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("view");
        QTest::addColumn<QPoint>("pictureAt");
        QTest::addColumn<QPoint>("colourAt");
        // Positions 0 to 4 place the picture in a corner or the centre. pictureAt must show the
        // picture's colour and colourAt the colour record's.
        QTest::newRow("top left") << 0 << 0 << QPoint(5, 5) << QPoint(395, 295);
        QTest::newRow("bottom left") << 1 << 0 << QPoint(5, 295) << QPoint(5, 5);
        QTest::newRow("centre") << 2 << 0 << QPoint(200, 150) << QPoint(5, 5);
        QTest::newRow("top right") << 3 << 0 << QPoint(395, 5) << QPoint(5, 295);
        QTest::newRow("bottom right") << 4 << 0 << QPoint(395, 295) << QPoint(5, 5);
        // View 1 stretches the picture over all 400×300, so no colour point is checked (colourAt
        // is -1,-1).
        QTest::newRow("stretched") << 4 << 1 << QPoint(5, 5) << QPoint(-1, -1);
        // An unknown position, 9, places the picture as top left does.
        QTest::newRow("odd position") << 9 << 0 << QPoint(5, 5) << QPoint(395, 295);
    }
    void background()
    {
        QFETCH(int, position);
        QFETCH(int, view);
        QFETCH(QPoint, pictureAt);
        QFETCH(QPoint, colourAt);
        QTemporaryDir dir;
        const QString path = writeImage(dir, "bg.png", {100, 60}, QColor(255, 0, 0));
        QGraphicsScene scene;
        auto *bg = new BackgroundItem;
        scene.addItem(bg);
        bg->setColor({400, 300, "0x00FF00"});
        // The path is given with backslashes; the item must keep it with forward slashes, and the
        // picture must still load.
        bg->setPicture({QString(path).replace('/', '\\'), position, view, 400, 300});
        // The size comes from the records, 400×300, so the 100×60 picture leaves the colour
        // showing around it.
        QCOMPARE(bg->size(), QSizeF(400, 300));
        QVERIFY(!bg->picturePath().contains('\\'));
        const QImage image = renderScene(scene, {400, 300});
        QCOMPARE(image.pixelColor(pictureAt), QColor(255, 0, 0));
        if (colourAt.x() >= 0)
            QCOMPARE(image.pixelColor(colourAt), QColor(0, 255, 0));
    }

    void backgroundOddSizes()
    {
        BackgroundItem bg;
        // Zero width and negative height fall back to 1920×1080, and an unparsable colour to
        // black.
        bg.setColor({0, -4, "x"});
        QCOMPARE(bg.size(), QSizeF(1920, 1080));
        QCOMPARE(bg.color(), QColor(Qt::black));
        // Width 100000 is capped at 8192 and height 3 is raised to 16.
        bg.setColor({100000, 3, "0x102030"});
        QCOMPARE(bg.size(), QSizeF(8192, 16));
    }

    void scrollText()
    {
        QGraphicsScene scene;
        // A record whose box the checks below place at 0,100 with size 800×60, with speed 3 and 30
        // px text in the text colour the checks look for as white.
        ScrollTextElement e{false,
                            "scr_a",
                            5,
                            0,
                            0,
                            100,
                            800,
                            60,
                            "0x000000",
                            100,
                            "box",
                            0,
                            "滚动的文字",
                            100,
                            Font{"", "0xFFFFFF", 30},
                            3};
        auto *item = new ScrollTextItem(e);
        scene.addItem(item);
        QVERIFY(item->isMoving());
        // Speed 3 gives 120 pixels per second.
        QCOMPARE(item->pixelsPerSecond(), 120.0);
        const qreal start = item->textStart();
        // The text starts at the box's right edge, x = 800, and moves left from there.
        QCOMPARE(start, 800.0);
        item->advance(500);
        // 500 ms at 120 px/s moves the text 60 px to the left.
        QCOMPARE(item->textStart(), start - 60);
        e.direction = 1;
        e.speed = 99; // clamped to the fastest
        item->setRecord(e);
        const qreal leftStart = item->textStart();
        item->advance(100);
        // Direction 1 moves rightwards, and the clamped top speed covers 40 px in 100 ms, i.e. 400
        // px/s.
        QCOMPARE(item->textStart(), leftStart + 40);

        // Drawn only inside its box, text in the text colour.
        const QImage image = renderScene(scene, {800, 300});
        // White ink appears in rows 100 to 159 and nowhere above or below, so drawing is clipped
        // to the box.
        QVERIFY(pixelsNear(image, QRect(0, 100, 800, 60), Qt::white, 30) > 50);
        QCOMPARE(pixelsNear(image, QRect(0, 0, 800, 99), Qt::white, 30), 0);
        QCOMPARE(pixelsNear(image, QRect(0, 161, 800, 139), Qt::white, 30), 0);

        // Text made only of spaces stops the movement.
        e.text = "   ";
        item->setRecord(e);
        QVERIFY(!item->isMoving());
    }

    void toolbar()
    {
        // Not placed in a scene; press() is called directly and each triggered signal is recorded
        // with its two string arguments.
        ToolbarItem bar(ToolbarElement{"sst_tool", 1500, 920, 7});
        QSignalSpy spy(&bar, &ToolbarItem::triggered);
        using B = ToolbarItem::Button;
        // In the starting phase, Start/Stop, Records, Sound and Home give the first four expected
        // signals; Cancel and Next give none.
        bar.press(B::StartStop);
        bar.press(B::Cancel); // nothing runs: nothing to cancel
        bar.press(B::Next);   // no winner yet
        bar.press(B::Records);
        bar.press(B::Sound);
        bar.press(B::Home);
        // While cycling, the caption changes, Start/Stop gives asstop "yes" and Cancel gives
        // cancelluck.
        bar.setDrawPhase(ToolbarItem::DrawPhase::Cycling);
        QCOMPARE(bar.caption(B::StartStop), QString("停止抽奖"));
        bar.press(B::StartStop);
        bar.press(B::Cancel);
        // While slowing down, Start/Stop is ignored. Once landed, Next gives nextjx, and with
        // sound off Sound gives setvmusic "yes".
        bar.setDrawPhase(ToolbarItem::DrawPhase::SlowingDown);
        bar.press(B::StartStop); // already stopping
        bar.setDrawPhase(ToolbarItem::DrawPhase::Landed);
        bar.press(B::Next);
        bar.setSoundOn(false);
        QCOMPARE(bar.caption(B::Sound), QString("打开声音"));
        bar.press(B::Sound);
        const QList<QStringList> expected{{"asstart", ""}, {"viewlist", ""},    {"setvmusic", "no"},
                                          {"home", ""},    {"asstop", "yes"},   {"cancelluck", ""},
                                          {"nextjx", ""},  {"setvmusic", "yes"}};
        QCOMPARE(spy.size(), expected.size());
        for (int i = 0; i < spy.size(); ++i)
            QCOMPARE(QStringList({spy.at(i).at(0).toString(), spy.at(i).at(1).toString()}),
                     expected.at(i));
        // An inactive bar emits nothing, so the count stays at eight.
        bar.setActive(false);
        bar.press(B::Home);
        QCOMPARE(spy.size(), expected.size());
        // Every button's rect lies inside the bar's fixed width and height.
        for (const B b : ToolbarItem::buttons())
            QVERIFY(
                QRectF(0, 0, ToolbarItem::width, ToolbarItem::height).contains(bar.buttonRect(b)));
        // The accessible name includes the captions, here the one for the records button.
        QVERIFY(bar.data(ItemData::AccessibleName).toString().contains("中奖记录"));
    }

    void prizeBoxSlots_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("slot");
        // A name with spaces around it still maps to its slot. Other texts and system names fall
        // back to Panel.
        QTest::newRow("name") << " txt_jpname " << int(PrizeBoxItem::Slot::Name);
        QTest::newRow("message") << "txt_jxname" << int(PrizeBoxItem::Slot::Message);
        QTest::newRow("picture") << "img_jppic" << int(PrizeBoxItem::Slot::Picture);
        QTest::newRow("other text") << "txt_other" << int(PrizeBoxItem::Slot::Panel);
        QTest::newRow("system box") << "ssm_jpbox" << int(PrizeBoxItem::Slot::Panel);
    }
    void prizeBoxSlots()
    {
        QFETCH(QString, name);
        QFETCH(int, slot);
        QCOMPARE(int(PrizeBoxItem::slotOf(name)), slot);
    }

    // A picture's box is drawn as a frame; a text's box only holds the place.
    void prizeBoxLooks()
    {
        QGraphicsScene scene;
        auto *frame = new PrizeBoxItem(PrizeBoxElement{"img_jppic", 50, 50, 200, 150, 2, {}});
        auto *slot = new PrizeBoxItem(PrizeBoxElement{"txt_jpname", 300, 50, 200, 150, 3, {}});
        scene.addItem(frame);
        scene.addItem(slot);
        const QImage image = renderScene(scene, {600, 300});
        // A point inside the picture's box is bright, where the frame is drawn, while the same
        // point in the text's box stays black.
        QVERIFY(image.pixelColor(150, 125).lightness() > 200);
        QCOMPARE(image.pixelColor(400, 125), QColor(Qt::black));
        QCOMPARE(frame->boxRect(), QRectF(0, 0, 200, 150));
    }

    // A look drawn around its hollow shows the same pixels as drawn whole, and a hollow that
    // holds ink is not left out.
    void hollowLooks_data()
    {
        QTest::addColumn<QRectF>("hollow");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPointF>("at");
        // The hollow lies well inside the ring, at scale 2, off the pixel grid at scale 1.5, over
        // the ring itself, and larger than the whole look.
        QTest::newRow("clear middle") << QRectF(40, 40, 120, 70) << 1.0 << QPointF(10, 10);
        QTest::newRow("clear middle, doubled") << QRectF(40, 40, 120, 70) << 2.0 << QPointF(10, 10);
        QTest::newRow("off the pixel grid")
            << QRectF(40.3, 39.6, 120.2, 70.5) << 1.5 << QPointF(10.25, 7.5);
        QTest::newRow("over the ring") << QRectF(10, 10, 180, 130) << 2.0 << QPointF(10, 10);
        QTest::newRow("beyond the look") << QRectF(-50, -50, 400, 300) << 1.0 << QPointF(0, 0);
    }

    void hollowLooks()
    {
        QFETCH(QRectF, hollow);
        QFETCH(qreal, scale);
        QFETCH(QPointF, at);
        const QRectF look(at, QSizeF(200, 150));
        const RenderCache::Render ring = [&look](QPainter &p) {
            p.setPen(QPen(QColor(255, 200, 60, 200), 16));
            // Inset 14 px with a 16 px pen, the stroke spans 6 to 22 px in from the look's edge,
            // so a hollow starting 40 px in leaves it untouched.
            p.drawRoundedRect(look.adjusted(14, 14, -14, -14), 20, 20);
        };
        auto drawn = [&](RenderCache &cache) {
            // Painted at `scale` with opacity 0.37 over a blue fill, so any pixel wrongly skipped
            // or blended differently changes the image.
            QImage image(QSize(240, 180) * scale, QImage::Format_ARGB32_Premultiplied);
            image.fill(QColor(30, 90, 160));
            QPainter p(&image);
            p.scale(scale, scale);
            p.setOpacity(0.37);
            cache.draw(&p, look, ring);
            return image;
        };
        RenderCache whole;
        RenderCache around;
        // The hollow is given relative to the look's corner and moved by `at` into the same
        // coordinates as `look`.
        around.setHollow(hollow.translated(at));
        // Both caches must give identical images. In the rows where the hollow covers ink, that
        // ink must still be drawn.
        QCOMPARE(drawn(around), drawn(whole));
    }
};

QTEST_MAIN(StageItemsTest)
#include "tst_stageitems.moc"
