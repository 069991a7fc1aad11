// Where a dragged element's edges snap: the arithmetic alone, without a scene.
#include "movies/snapguides.h"

#include <QtTest>

#include <algorithm>

using SnapGuides::AllEdges;

namespace
{

// Guides run across the whole design, so their ends come from this size.
const QSizeF design(800, 600);

QLineF vertical(qreal x)
{
    return {x, 0, x, design.height()};
}

QLineF horizontal(qreal y)
{
    return {0, y, design.width(), y};
}

// Sorts by coordinates so the comparison does not depend on the order in which snap returns its
// guides.
QList<QLineF> sorted(QList<QLineF> lines)
{
    std::sort(lines.begin(), lines.end(), [](const QLineF &a, const QLineF &b) {
        return std::tuple(a.x1(), a.y1(), a.x2(), a.y2()) <
               std::tuple(b.x1(), b.y1(), b.x2(), b.y2());
    });
    return lines;
}

} // namespace

class SnapGuidesTest : public QObject
{
    Q_OBJECT

private slots:
    void snaps_data()
    {
        QTest::addColumn<QRect>("moving");
        QTest::addColumn<QList<QRect>>("others");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("xEdges");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QList<QLineF>>("guides");

        // Edges x 100, 140, 180 and y 100, 120, 140.
        const QRect box(100, 100, 80, 40); // centre 140, 120
        // Left edge 102 is 2 from the box's 100, so the offset is -2.
        QTest::newRow("left edge to a left edge")
            << QRect(102, 250, 50, 30) << QList{box} << 100 << int(AllEdges) << QPoint(-2, 0)
            << QList{vertical(100)};
        // Centre 113 + 30 = 143 is 3 from 140.
        QTest::newRow("centre to a centre")
            << QRect(113, 250, 60, 30) << QList{box} << 100 << int(AllEdges) << QPoint(-3, 0)
            << QList{vertical(140)};
        // Bottom 62 + 40 = 102 is 2 from the top at 100.
        QTest::newRow("bottom to a top")
            << QRect(300, 62, 50, 40) << QList{box} << 100 << int(AllEdges) << QPoint(0, -2)
            << QList{horizontal(100)};
        // Edges 103, 143 and 183 are each 3 from 100, 140 and 180, giving one offset and three
        // guides.
        QTest::newRow("a box as wide meets at every edge")
            << QRect(103, 250, 80, 30) << QList{box} << 100 << int(AllEdges) << QPoint(-3, 0)
            << QList{vertical(100), vertical(140), vertical(180)};
        // With no other boxes the design's centre lines at 400 and 300 still attract: centre (402,
        // 302) moves by (-2, -2).
        QTest::newRow("the design's centre lines")
            << QRect(372, 287, 60, 30) << QList<QRect>{} << 100 << int(AllEdges) << QPoint(-2, -2)
            << QList{vertical(400), horizontal(300)};
        QTest::newRow("nothing within reach") << QRect(105, 250, 50, 30) << QList{box} << 100
                                              << int(AllEdges) << QPoint() << QList<QLineF>{};
        // 103 is 3 from the box but 1 from the second rect's left edge at 104, so +1 wins.
        QTest::newRow("nearest of two wins")
            << QRect(103, 250, 50, 30) << QList{box, QRect(104, 400, 30, 20)} << 100
            << int(AllEdges) << QPoint(1, 0) << QList{vertical(104)};
        QTest::newRow("six away at 100 %") << QRect(106, 250, 50, 30) << QList{box} << 100
                                           << int(AllEdges) << QPoint() << QList<QLineF>{};
        // The reach is measured on screen. 6 units at 50 % is 3 pixels and snaps, 3 at 100 %
        // snaps, while 3 at 200 % (6 pixels) and 5 or 6 at 100 % do not.
        QTest::newRow("six away at 50 %") << QRect(106, 250, 50, 30) << QList{box} << 50
                                          << int(AllEdges) << QPoint(-6, 0) << QList{vertical(100)};
        QTest::newRow("three away at 200 %") << QRect(103, 250, 50, 30) << QList{box} << 200
                                             << int(AllEdges) << QPoint() << QList<QLineF>{};
        // A resize by the left side: the right edge stands still and snaps to nothing.
        QTest::newRow("only the dragged side")
            << QRect(20, 250, 78, 30) << QList{box} << 100 << int(SnapGuides::Near) << QPoint()
            << QList<QLineF>{};
        // With only the far side live, the right edge 98 snaps 2 to the box's left edge at 100.
        QTest::newRow("the dragged right side")
            << QRect(20, 250, 78, 30) << QList{box} << 100 << int(SnapGuides::Far) << QPoint(2, 0)
            << QList{vertical(100)};
    }

    void snaps()
    {
        QFETCH(QRect, moving);
        QFETCH(QList<QRect>, others);
        QFETCH(int, zoom);
        QFETCH(int, xEdges);
        QFETCH(QPoint, offset);
        QFETCH(QList<QLineF>, guides);
        // xEdges picks which vertical edges may snap; all horizontal edges always can.
        const SnapGuides::Result result =
            SnapGuides::snap(moving, others, design, zoom, xEdges, AllEdges);
        QCOMPARE(result.offset, offset);
        QCOMPARE(sorted(result.guides), sorted(guides));
    }
};

// No widgets are needed for the arithmetic, so no GUI application is created.
QTEST_GUILESS_MAIN(SnapGuidesTest)
#include "tst_snapguides.moc"
