// A prize's name and message in the slots of a 1920 x 1080 design: legible, whole or cut short
// with "…", and never outside their box; emoji in colour at every size.
#include "scene/itemstyle.h"
#include "scene/textfit.h"
#include "scene/textitem.h"
#include "support/pixels.h"
#include "ui/uifont.h"

#include <QFontDatabase>
#include <QGraphicsScene>
#include <QPainter>
#include <QtTest>

using namespace Payload;

namespace
{

// The default design's name and message slots.
const QSizeF nameSlot(720, 90);
const QSizeF messageSlot(720, 70);
// Every item built by framedText sits at this point, and namesFitTheirSlot expects the item's
// scene box to be exactly this point plus the slot size, so the two must agree.
const QPointF slotAt(100, 50);

// The expected outcome of a fit: Whole means fitted.elided must be false, Cut means it must be
// true, and Either leaves elision unchecked while still testing size, bounds and the prefix rule.
enum Shown { Whole, Cut, Either };

// Only the content, the font's pixel size and boldness vary between tests; every other field of
// the record is fixed, and its position comes from slotAt.
TextElement framedText(const QString &content, int size, bool bold = true)
{
    return TextElement{false,
                       "JpLst_1",
                       3,
                       int(slotAt.x()),
                       int(slotAt.y()),
                       100,
                       "0x7A0000",
                       0,
                       12,
                       "round",
                       content,
                       Font{"", "0xFFE082", size, bold, false, false}};
}

// Distinct characters, so that a lost or repeated piece shows.
QString chineseOfLength(int count)
{
    // The pool holds 40 characters, so a count up to 40 gives all-distinct text, and a longer
    // count wraps: with 100, the 41st character is again 一.
    const QString pool = QStringLiteral("一二三四五六七八九十甲乙丙丁戊己庚辛壬癸"
                                        "春夏秋冬东南西北金木水火土日月星风云雷电");
    QString text;
    for (int i = 0; i < count; ++i)
        text += pool.at(i % pool.size());
    return text;
}

// Strips every whitespace character, including "\r" and "\n", so comparisons ignore line breaks
// the fit adds or drops; "  \n 冰箱 \n\n" becomes "冰箱".
QString withoutSpaces(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// Maps the scene rectangle from (0,0) of `size` onto the whole image, so scale 2 doubles every
// scene coordinate. The transparent fill means any pixel with alpha above zero was painted by an
// item.
QImage renderTransparent(QGraphicsScene &scene, const QSize &size, qreal scale = 1)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    scene.render(&p, QRectF(image.rect()), QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// The smallest rectangle holding every pixel drawn at all.
QRect drawnArea(const QImage &image)
{
    // Starts as a null rect; uniting with a null rect gives the other rect, so the result stays
    // empty when nothing was drawn, which lowSlots relies on.
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) > 0)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// Counts pixels in `area` (bounds inclusive) that are more than half opaque and whose channels
// differ by over 60. White, grey and black have spread 0 and never count; the default text colour
// 0xFFE082 has spread 255 − 130 = 125 and would.
int colouredPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int spread =
                std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
            if (c.alpha() > 128 && spread > 60)
                ++count;
        }
    }
    return count;
}

} // namespace

class TextFitTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before any item is built, so every fit and render in this test measures with the same
    // Chinese family.
    void initTestCase() { ItemStyle::setChineseFamily(cjkFontFamily()); }

    // shownSize 0 checks only that the size lies between the floor and the requested size; a
    // nonzero value demands that exact pixel size, e.g. "short" must keep its 64.
    void namesFitTheirSlot_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("size");
        QTest::addColumn<QSizeF>("slot");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("shownSize");
        const QString two = QStringLiteral("第一行\n第二行");
        const QString three = QStringLiteral("第一行\n第二行\n第三行");
        QTest::newRow("short") << "超清电视" << 64 << nameSlot << int(Whole) << 64;
        QTest::newRow("40 characters, message")
            << chineseOfLength(40) << 40 << messageSlot << int(Whole) << 0;
        QTest::newRow("40 characters, name")
            << chineseOfLength(40) << 64 << nameSlot << int(Either) << 0;
        QTest::newRow("100 characters") << chineseOfLength(100) << 64 << nameSlot << int(Cut) << 0;
        QTest::newRow("1000 characters")
            << chineseOfLength(1000) << 40 << messageSlot << int(Cut) << 0;
        QTest::newRow("two lines") << two << 64 << nameSlot << int(Whole) << 0;
        // The "\r" left in the text is whitespace, so withoutSpaces makes the comparison the same
        // as for "\n" alone.
        QTest::newRow("two lines, Windows breaks")
            << QString(two).replace("\n", "\r\n") << 40 << messageSlot << int(Whole) << 0;
        // Three lines at a 32-pixel floor cannot fit a 90-high slot, so the text must be cut; the
        // 300-high row below fits all three at full size.
        QTest::newRow("three lines") << three << 64 << nameSlot << int(Cut) << 0;
        QTest::newRow("three lines, tall box")
            << three << 64 << QSizeF(720, 300) << int(Whole) << 64;
        QTest::newRow("quotes") << "\"至尊\"大奖 '豪华' 「特等」 \"Grand\" | 奖" << 64 << nameSlot
                                << int(Whole) << 0;
        QTest::newRow("emoji") << "🎁 一等奖 🏆🎉" << 64 << nameSlot << int(Whole) << 64;
        QTest::newRow("emoji, long")
            << QString("🎁🏆🎉").repeated(40) << 64 << nameSlot << int(Cut) << 0;
        QTest::newRow("one unbroken word")
            << QString("Supercalifragilistic").repeated(6) << 40 << messageSlot << int(Either) << 0;
        QTest::newRow("blank around") << "  \n 冰箱 \n\n" << 64 << nameSlot << int(Whole) << 64;
    }
    // Drawn through the stage's own item: the text, its shadow and halo stay inside the slot,
    // it reads at no less than half its size nor below 24 pixels, and what shows is the whole
    // text or its start ending in "…".
    void namesFitTheirSlot()
    {
        QFETCH(QString, content);
        QFETCH(int, size);
        QFETCH(QSizeF, slot);
        QFETCH(int, shown);
        QFETCH(int, shownSize);
        QGraphicsScene scene;
        auto *item = new TextItem(framedText(content, size));
        scene.addItem(item);
        item->setFrame(slot);
        // Size 64 gives a floor of 32; size 40 gives max(20, 24) = 24.
        const int floor = std::max(size / 2, 24);
        const int px = item->shownFont().pixelSize();
        QVERIFY2(px >= floor && px <= size, qPrintable(QString::number(px)));
        if (shownSize > 0)
            QCOMPARE(px, shownSize);

        const QRectF box = item->mapRectToScene(item->boxRect());
        QCOMPARE(box, QRectF(slotAt, slot));
        // A 1000 x 500 render covers the tallest slot, which ends at 820 x 350 in scene
        // coordinates, so nothing the item draws can fall outside the image and go unseen.
        const QImage image = renderTransparent(scene, {1000, 500});
        const QRect drawn = drawnArea(image);
        // A blank render fails here, so the containment check that follows cannot pass on an empty
        // drawing.
        QVERIFY(drawn.height() > floor / 2);
        QVERIFY2(box.contains(QRectF(drawn)), qPrintable(QStringLiteral("drawn %1,%2 %3x%4")
                                                             .arg(drawn.x())
                                                             .arg(drawn.y())
                                                             .arg(drawn.width())
                                                             .arg(drawn.height())));

        // Fitting the same content with the record's font must reproduce what the item shows: the
        // same pixel size and the same elision.
        const TextFit::Fitted fitted =
            TextFit::fit(content, ItemStyle::fontFor(item->record().font), slot);
        QCOMPARE(fitted.pixelSize, px);
        QCOMPARE(item->isElided(), fitted.elided);
        const QString whole = withoutSpaces(content);
        QString lines = withoutSpaces(fitted.lines.join(""));
        if (shown != Either)
            QCOMPARE(fitted.elided, shown == Cut);
        if (!fitted.elided) {
            QCOMPARE(lines, whole);
        } else {
            // A cut result must end in "…" and keep at least one character before it, and that
            // part must start the whole text; for "100 characters" the lines might read "一二…" up
            // to the "…".
            QVERIFY(lines.endsWith("…"));
            lines.chop(1);
            QVERIFY(!lines.isEmpty());
            QVERIFY2(whole.startsWith(lines), qPrintable(lines));
        }
    }

    // A slot lower than one line at the floor: the text gets smaller still rather than leave
    // it, and a slot too small for any text shows none.
    void lowSlots()
    {
        const QFont font = ItemStyle::fontFor(Font{"", "0xFFFFFF", 64, true});
        // The 30-pixel slot is lower than one line at the 32-pixel floor for size 64, so the size
        // must drop below 24 while the text stays whole on one line.
        const TextFit::Fitted low = TextFit::fit("超清电视", font, QSizeF(720, 30));
        QVERIFY(low.pixelSize > 0 && low.pixelSize < 24);
        QCOMPARE(low.lines, QStringList("超清电视"));
        // A 4 x 4 slot gives no lines and counts as elided; the item then draws nothing at all,
        // shadow and halo included.
        const TextFit::Fitted none = TextFit::fit("超清电视", font, QSizeF(4, 4));
        QVERIFY(none.lines.isEmpty() && none.elided);
        QGraphicsScene scene;
        auto *item = new TextItem(framedText("超清电视", 64));
        scene.addItem(item);
        item->setFrame(QSizeF(4, 4));
        QVERIFY(drawnArea(renderTransparent(scene, {300, 200})).isEmpty());
    }

    // Colour emoji come from fixed-size bitmaps: they must scale to small and large text, on
    // screens of any density.
    void emojiInColour_data()
    {
        // The scale is applied to the render, so the emoji must fill 24 x 2 = 48 or 128 x 0.42 ≈
        // 54 device pixels.
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<bool>("bold");
        QTest::newRow("24") << 24 << 1.0 << false;
        QTest::newRow("128") << 128 << 1.0 << false;
        QTest::newRow("24 bold on a 2x screen") << 24 << 2.0 << true;
        QTest::newRow("128 bold on a small screen") << 128 << 0.42 << true;
    }
    void emojiInColour()
    {
        QFETCH(int, size);
        QFETCH(qreal, scale);
        QFETCH(bool, bold);
        if (!QFontDatabase::hasFamily("Noto Color Emoji"))
            QSKIP("the colour emoji font (Debian: fonts-noto-color-emoji) is not installed");
        QGraphicsScene scene;
        TextElement e = framedText("🎁 一等奖", size, bold);
        // White text has no colour spread, so only the emoji can add coloured pixels.
        e.font.color = "0xFFFFFF";
        auto *item = new TextItem(e);
        scene.addItem(item);
        const QRectF box = item->mapRectToScene(item->boxRect());
        const QImage image = renderTransparent(scene, {1000, 400}, scale);
        // The gift comes first, in the left part of the box; the Chinese fills the right half.
        const QRectF gift(box.left(), box.top(), box.width() * 0.4, box.height());
        // The gift rectangle is in scene units; it is scaled to image pixels and widened to whole
        // pixels before counting.
        const QRect area = QRectF(gift.topLeft() * scale, gift.size() * scale).toAlignedRect();
        const int coloured = colouredPixels(image, area);
        // The threshold is a sixth of the emoji's square in device pixels: size 24 at scale 2
        // needs more than 48² / 6 = 384 coloured pixels.
        QVERIFY2(coloured > size * size * scale * scale / 6, qPrintable(QString::number(coloured)));
        // The text colour stays as it is.
        const QRectF rest(box.center().x(), box.top(), box.width() / 2, box.height());
        QCOMPARE(colouredPixels(
                     image, QRectF(rest.topLeft() * scale, rest.size() * scale).toAlignedRect()),
                 0);
    }
};

QTEST_MAIN(TextFitTest)
#include "tst_textfit.moc"
