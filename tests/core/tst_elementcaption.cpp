/*
 * Checks that ElementCaption::of turns a stored element name into the caption the canvas shows.
 * Fixed system names each get their own caption, names the operator made get a caption from their
 * prefix alone, blanks around a name are ignored, and a prefix it does not know gives the name
 * back unchanged.
 */
#include "core/design/elementcaption.h"

#include <QtTest>

// The canvas tags elements in the operator's words, never by their stored names.
class ElementCaptionTest : public QObject
{
    Q_OBJECT

private slots:
    void caption_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("prize box") << "ssm_jpbox"
                                   << "奖品框";
        QTest::newRow("prize picture") << "img_jppic"
                                       << "奖品图片";
        // A second system picture name gets the same caption as the prize picture.
        QTest::newRow("other system picture") << "img_pic2"
                                              << "奖品图片";
        QTest::newRow("prize name") << "txt_jpname"
                                    << "奖品名称";
        QTest::newRow("winning message") << "txt_jxname"
                                         << "中奖提示";
        QTest::newRow("seed hash") << "txt_seed"
                                   << "抽奖承诺";
        QTest::newRow("winner") << "txt_winner"
                                << "中奖者";
        QTest::newRow("tool strip") << "sst_tool"
                                    << "工具条";
        // Leading and trailing blanks are dropped before the name is matched.
        QTest::newRow("blanks around") << " txt_jpname "
                                       << "奖品名称";
        // Operator names are a known prefix plus sixteen more characters, so only the prefix
        // decides the caption.
        QTest::newRow("user text") << "txt_AbCdEfGhIjKlMnOp"
                                   << "文字";
        QTest::newRow("user picture") << "img_AbCdEfGhIjKlMnOp"
                                      << "图片";
        QTest::newRow("scrolling text") << "scr_defaultscroll001"
                                        << "滚动文字";
        QTest::newRow("unknown kind keeps its name") << "abc_x"
                                                     << "abc_x";
    }
    void caption()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QCOMPARE(ElementCaption::of(name), caption);
    }
};

QTEST_GUILESS_MAIN(ElementCaptionTest)
#include "tst_elementcaption.moc"
