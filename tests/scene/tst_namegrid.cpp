// The winners' grid: every cell inside the box and apart from the others, text whole and at
// a legible size, as large as the box allows; cut short only when nothing else fits, and
// then still whole for a screen reader.
#include "scene/itemstyle.h"
#include "scene/namegrid.h"
#include "scene/namegriditem.h"
#include "scene/textfit.h"
#include "ui/uifont.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QtTest>

namespace
{

// Smallest pixel size the grid may use for names and details. Every layout here is checked against
// it, and a cut layout must sit exactly at it.
constexpr int minimum = 18;
// Upper bound on the name pixel size in every layout call, so a single entry in a big box still
// stops here.
constexpr int largest = 160;

// Surnames and given names that people() pairs by index. Given names step by 7 over ten entries,
// so i = 0..9 pick given 0, 7, 4, 1, 8, 5, 2, 9, 6, 3: each one once.
const QStringList surnames{"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴"};
const QStringList given{"伟", "芳", "娜", "秀英", "敏", "静", "丽", "强", "磊", "军洋"};
// Group names of different lengths, picked in turn by index, so the detail line's width varies
// from cell to cell.
const QStringList groups{"销售部", "人力资源部", "研发一部", "华东区", "生产二车间"};
// Latin names from two letters to a long compound, so one grid must hold both the narrowest and
// the widest name.
const QStringList latin{"Anna Lee", "Maximilian Schwarzenberger", "José Müller",
                        "Olivia Chen-Hartmann", "Li"};

// `count` people, Chinese and Latin names mixed, each with a group and a masked code.
QList<NameGrid::Entry> people(int count, bool withDetail = true)
{
    QList<NameGrid::Entry> list;
    for (int i = 0; i < count; ++i) {
        // Every fourth entry (i = 3, 7, 11…) takes a Latin name, one list step per four entries:
        // i=3 gives index 0, i=7 index 1, i=23 index 0 again. The rest join surname i%10 with
        // given name i*7%10.
        const QString name = i % 4 == 3 ? latin.at(i / 4 % latin.size())
                                        : surnames.at(i % 10) + given.at(i * 7 % 10);
        if (!withDetail) {
            // Group and code stay empty, which the test expects to give a detail pixel size of
            // zero.
            list.append({name, {}, {}});
            continue;
        }
        const QString group = groups.at(i % groups.size());
        // The index plus 5678, zero-padded to four digits: i=0 gives "138****5678" and i=50 gives
        // "138****5728".
        const QString code = QStringLiteral("138****%1").arg(5678 + i, 4, 10, QChar(u'0'));
        list.append({name, group, code});
    }
    return list;
}

QFont nameFont()
{
    // Every layout in this test starts from this font record; only the pixel size changes later,
    // through at().
    return ItemStyle::fontFor(Payload::Font{cjkFontFamily(), "0xFFE082", 64, true, false, false});
}

// Takes the font by value, so the caller's font keeps its own size.
QFont at(QFont font, int px)
{
    font.setPixelSize(px);
    return font;
}

} // namespace

class NameGridTest : public QObject
{
    Q_OBJECT

private slots:
    // Sets the family used for Chinese before any test measures the names.
    void initTestCase() { ItemStyle::setChineseFamily(cjkFontFamily()); }

    void gridFillsTheBoxLegibly_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<bool>("withDetail");
        // A moderate box, a band far wider than tall, a column taller than wide and a square, so
        // the best column count has to vary with the box's shape.
        const QList<QPair<const char *, QSizeF>> boxes{
            {"default prize box", {800, 650}},
            {"wide band", {1700, 300}},
            {"tall column", {420, 900}},
            {"small square", {500, 500}},
        };
        // Five counts, from one cell to fifty, crossed with four boxes and with or without detail,
        // give 40 rows.
        for (int count : {1, 2, 7, 10, 50}) {
            for (const auto &[name, box] : boxes) {
                QTest::addRow("%d in %s", count, name) << count << box << true;
                QTest::addRow("%d in %s, names only", count, name) << count << box << false;
            }
        }
    }
    void gridFillsTheBoxLegibly()
    {
        QFETCH(int, count);
        QFETCH(QSizeF, box);
        QFETCH(bool, withDetail);
        const QList<NameGrid::Entry> entries = people(count, withDetail);
        const NameGrid::Layout layout =
            NameGrid::layout(entries, nameFont(), box, minimum, largest);

        // One cell per entry, in entry order. The per-cell checks below rely on this when they
        // pair cells.at(i) with entries.at(i).
        QCOMPARE(layout.cells.size(), entries.size());
        // The grid must have a slot for every entry: 50 entries in 7 columns need at least 8 rows
        // (56 slots).
        QVERIFY(layout.columns * layout.rows >= count);
        QVERIFY(layout.namePixelSize >= minimum);
        QVERIFY(layout.namePixelSize <= largest);
        // A detail line, when there is one, stays legible and never grows past the name. Without
        // detail its size must be zero.
        if (withDetail) {
            QVERIFY(layout.detailPixelSize >= minimum);
            QVERIFY(layout.detailPixelSize <= layout.namePixelSize);
        } else {
            QCOMPARE(layout.detailPixelSize, 0);
        }
        // Cut only when no number of columns holds every text whole at the minimum.
        if (layout.elided) {
            // An elided layout must sit at the floor size. At that size, every column count from 1
            // to count must give an empty cell list, so no arrangement holds all text whole.
            QCOMPARE(layout.namePixelSize, minimum);
            for (int columns = 1; columns <= count; ++columns)
                QVERIFY(
                    NameGrid::layoutInColumns(entries, nameFont(), box, columns, minimum, largest)
                        .cells.isEmpty());
        }

        const QFont name = at(nameFont(), layout.namePixelSize);
        const QFont detail = NameGrid::detailFont(nameFont(), layout.detailPixelSize);
        const QRectF boxRect(QPointF(0, 0), box);
        for (qsizetype i = 0; i < layout.cells.size(); ++i) {
            const NameGrid::Cell &cell = layout.cells.at(i);
            // Shrinking each cell by 0.01 on every side lets neighbours that share an edge, within
            // rounding, pass both the containment check and the overlap check.
            QVERIFY2(boxRect.contains(cell.rect.adjusted(0.01, 0.01, -0.01, -0.01)),
                     qPrintable(QStringLiteral("cell %1 leaves the box").arg(i)));
            for (qsizetype j = 0; j < i; ++j)
                QVERIFY(!cell.rect.adjusted(0.01, 0.01, -0.01, -0.01)
                             .intersects(layout.cells.at(j).rect));
            // Whole (or its start and "…"), and within the cell with the room its shadow needs.
            const NameGrid::Entry &entry = entries.at(i);
            // A changed name counts only as a cut: a prefix of the original followed by one
            // ellipsis, and only in an elided layout.
            if (cell.name != entry.name) {
                QVERIFY(layout.elided);
                QVERIFY(cell.name.endsWith(u'…'));
                QVERIFY(entry.name.startsWith(cell.name.chopped(1)));
            }
            // The font's reach is taken off both sides of the cell's width, so the text plus
            // whatever spills around it still fits the cell.
            const QMarginsF reach = TextFit::reach(name);
            const qreal room = cell.rect.width() - reach.left() - reach.right();
            QVERIFY(ItemStyle::textSize(cell.name, name).width() <= room);
            QVERIFY(ItemStyle::textSize(cell.detail, detail).width() <= room);
            // A detail too wide gives up its group before the code that tells who won.
            if (cell.detail != entry.detail()) {
                QVERIFY(layout.elided);
                if (ItemStyle::textSize(entry.code, detail).width() <= room)
                    QVERIFY2(cell.detail.endsWith(entry.code), qPrintable(cell.detail));
                else
                    QVERIFY(cell.detail.endsWith(u'…'));
            }
            // One name line, plus one detail line when there is detail, plus the reach above and
            // below, must fit the cell's height.
            const qreal height = ItemStyle::linesHeight(1, name) +
                                 (withDetail ? ItemStyle::linesHeight(1, detail) : 0);
            QVERIFY(height + reach.top() + reach.bottom() <= cell.rect.height());
        }

        // No plainer arrangement gives larger text: one column, one row, nearly square.
        const int square = int(std::ceil(std::sqrt(double(count))));
        // Candidates are one column, one row, near square, and the chosen count plus or minus one.
        // Counts outside 1..count are skipped, such as columns - 1 when the grid has a single
        // column.
        for (int columns : {1, count, square, layout.columns - 1, layout.columns + 1}) {
            if (columns < 1 || columns > count)
                continue;
            const NameGrid::Layout other =
                NameGrid::layoutInColumns(entries, nameFont(), box, columns, minimum, largest);
            // An alternative may tie with the chosen name size but never beat it.
            QVERIFY2(other.namePixelSize <= layout.namePixelSize,
                     qPrintable(QStringLiteral("%1 columns give %2 px, the grid chose %3 px")
                                    .arg(columns)
                                    .arg(other.namePixelSize)
                                    .arg(layout.namePixelSize)));
        }
    }

    // A box far too small: text stays at the minimum and is cut with "…" rather than shrunk
    // out of sight, and the item still says every name in full.
    void tooSmallABoxCutsNamesButKeepsThemForScreenReaders()
    {
        const QList<NameGrid::Entry> entries = people(50);
        // Fifty names with details cannot fit whole in 300×400 at 18 px, so the layout has to
        // elide.
        const QSizeF box(300, 400);
        // Built through the item rather than NameGrid directly, so its stored layout and its
        // fullText are checked together.
        NameGridItem item;
        item.setEntries(entries, Payload::Font{cjkFontFamily(), "0xFFFFFF", 64, true, false, false},
                        box, minimum, largest);
        const NameGrid::Layout &layout = item.layout();
        QVERIFY(layout.elided);
        QCOMPARE(layout.namePixelSize, minimum);
        QCOMPARE(layout.cells.size(), entries.size());
        const QRectF boxRect(QPointF(0, 0), box);
        for (const NameGrid::Cell &cell : layout.cells)
            QVERIFY(boxRect.contains(cell.rect.adjusted(0.01, 0.01, -0.01, -0.01)));
        // At least one name or detail must show an ellipsis; an elided flag with nothing cut would
        // fail here.
        bool cut = false;
        for (const NameGrid::Cell &cell : layout.cells)
            cut = cut || cell.name.contains(u'…') || cell.detail.contains(u'…');
        QVERIFY(cut);
        for (const NameGrid::Entry &e : entries) {
            // Each entry's name, group and code, joined by two spaces, must appear in full
            // whatever the cells show.
            QVERIFY(item.fullText().contains(e.name + "  " + e.group + "  " + e.code));
        }
    }

    // What the item draws stays inside its box (the shadow's margin aside).
    void itemDrawsInsideItsBox()
    {
        QGraphicsScene scene;
        // The scene owns the item once it is added and deletes it along with itself.
        auto *item = new NameGridItem;
        scene.addItem(item);
        const QSizeF box(800, 650);
        item->setEntries(people(10),
                         Payload::Font{cjkFontFamily(), "0xFFE082", 64, true, false, false}, box,
                         minimum, largest);
        // Leaves 100 px of margin around the 800×650 box on every side, so ink outside the box is
        // captured rather than clipped.
        QImage image(QSize(1000, 850), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            // The source rect starts at -100,-100, which puts the scene's origin at image point
            // 100,100 to match `inside` below.
            scene.render(&p, QRectF(0, 0, 1000, 850), QRectF(-100, -100, 1000, 850));
        }
        const QRect inside = QRectF(QPointF(100, 100), box).toAlignedRect();
        int inkInside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) == 0)
                    continue;
                // Every pixel that isn't transparent must lie within 8 px of the box, the room
                // allowed for the shadow.
                QVERIFY2(inside.adjusted(-8, -8, 8, 8).contains(x, y),
                         qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
                ++inkInside;
            }
        }
        // Stops the test from passing when nothing was drawn at all.
        QVERIFY(inkInside > 0);
    }
};

QTEST_MAIN(NameGridTest)
#include "tst_namegrid.moc"
