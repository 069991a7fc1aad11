// What the stage shows of a winner's code.
#include "core/people/codemask.h"

#include <QtTest>

class CodeMaskTest : public QObject
{
    Q_OBJECT

private slots:
    // An 11-digit mobile shows three and four digits. Other codes of eight or more characters show
    // two at each end, seven show one at each end, and six or fewer show whole. Blanks around the
    // code are trimmed first.
    void maskCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("mobile") << "13812345678"
                                << "138****5678";
        QTest::newRow("mobile, spaces around") << "  13812345678\t"
                                               << "138****5678";
        // An 11-digit code that does not start with 1 is masked like any other code.
        QTest::newRow("11 digits, not a mobile") << "23812345678"
                                                 << "23****78";
        // Inner spaces break the mobile pattern, so the code is masked as a general one.
        QTest::newRow("mobile with a space inside") << "138 1234 5678"
                                                    << "13****78";
        QTest::newRow("12 digits") << "138123456789"
                                   << "13****89";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blank") << "   "
                               << "";
        QTest::newRow("short, whole") << "A12"
                                      << "A12";
        QTest::newRow("six, whole") << "ABC123"
                                    << "ABC123";
        // Seven: two at each end would show more than half of it.
        QTest::newRow("seven") << "ABCDEFG"
                               << "A****G";
        QTest::newRow("eight, half shown") << "ABCDEFGH"
                                           << "AB****GH";
        QTest::newRow("long, length not given away") << "TICKET-2026-000123"
                                                     << "TI****23";
        QTest::newRow("inner spaces count") << "AB 12 CD"
                                            << "AB****CD";
        // Counts are in characters, so CJK text is masked just like Latin text.
        QTest::newRow("CJK") << "会员卡号一二三四五"
                             << "会员****四五";
        QTest::newRow("CJK, six whole") << "会员卡号一二"
                                        << "会员卡号一二";
        // An emoji is one character and is never cut in half.
        QTest::newRow("emoji at the ends") << "😀A123456😀"
                                           << "😀A****6😀";
        QTest::newRow("emoji, seven") << "😀😁😂🤣😃😄😅"
                                      << "😀****😅";
        QTest::newRow("emoji, six whole") << "😀😁😂🤣😃😄"
                                          << "😀😁😂🤣😃😄";
        // A flag and a joined family each count as one character, so the ends keep them whole.
        QTest::newRow("flag and family are one each")
            << "🇨🇳👨‍👩‍👧AB12🇨🇳👨‍👩‍👧"
            << "🇨🇳👨‍👩‍👧****🇨🇳👨‍👩‍👧";
        // A letter with a combining accent counts as one character, so e with its accent and t are
        // the first two.
        QTest::newRow("accent stays on its letter") << "e\u0301tudiant1"
                                                    << "e\u0301t****t1";
    }
    void maskCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, shown);
        // The leading :: calls the free maskCode, not this slot of the same name.
        const QString masked = ::maskCode(code);
        QCOMPARE(masked, shown);
        // No half of a surrogate pair is ever left on its own.
        for (qsizetype i = 0; i < masked.size(); ++i) {
            const QChar c = masked.at(i);
            if (c.isHighSurrogate())
                QVERIFY(i + 1 < masked.size() && masked.at(++i).isLowSurrogate());
            else
                QVERIFY(!c.isLowSurrogate());
        }
    }
};

QTEST_GUILESS_MAIN(CodeMaskTest)
#include "tst_codemask.moc"
