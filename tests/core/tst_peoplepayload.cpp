// The people list and winners the draw window sends the stage: names from imported sheets
// reach the stage cleaned, whatever they hold, and a winners list is taken whole or not at all.
#include "core/payload/peoplepayload.h"

#include <QtTest>

using Payload::Person;
// Person is used as a QTest data column, which needs metatype registration.
Q_DECLARE_METATYPE(Payload::Person)

class PeoplePayloadTest : public QObject
{
    Q_OBJECT

private slots:
    void personTextIsCleaned_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain chinese") << QStringLiteral("张三") << QStringLiteral("张三");
        QTest::newRow("latin with accents") << QStringLiteral("José Müller") << "José Müller";
        // A tab becomes a space, and the CR LF pair becomes a single space.
        QTest::newRow("tabs and newlines") << "张\t三\r\n李"
                                           << "张 三 李";
        // The ideographic space U+3000 counts as blank, so it is trimmed at the end.
        QTest::newRow("blanks around and between") << "  Anna   Lee \u3000"
                                                   << "Anna Lee";
        // A "|" becomes the fullwidth bar U+FF5C, so a name can never split a record.
        QTest::newRow("field separator") << "A|B" << QStringLiteral("A\uFF5CB");
        QTest::newRow("control characters")
            << QStringLiteral("A\u0000\u0007\u001BB\u007F") << "A B";
        QTest::newRow("direction override")
            << QStringLiteral("\u202Egnp.exe\u202C 王五") << QStringLiteral("gnp.exe 王五");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "李四"
                                        << "李四";
        // The line and paragraph separators U+2028 and U+2029 each become a space.
        QTest::newRow("line separator") << QStringLiteral("a\u2028b\u2029c") << "a b c";
        // The zero-width joiner inside the emoji sequence is kept.
        QTest::newRow("joiner kept") << QStringLiteral("👨\u200D👩") << QStringLiteral("👨\u200D👩");
        QTest::newRow("emoji") << QStringLiteral("🎉小明") << QStringLiteral("🎉小明");
        // The zero-width space U+200B is removed along with the controls, leaving an empty string.
        QTest::newRow("only controls") << QStringLiteral("\u0001\u0002\u200B") << "";
        // Text is cut to maxPersonTextLength characters and an ellipsis is added.
        QTest::newRow("huge") << QString(100000, QChar(u'王'))
                              << QString(Payload::maxPersonTextLength, QChar(u'王')) + u'…';
        // The length counts whole characters, so a surrogate pair is never cut in half.
        QTest::newRow("huge emoji not split")
            << QStringLiteral("😀").repeated(100)
            << QStringLiteral("😀").repeated(Payload::maxPersonTextLength) + u'…';
    }
    void personTextIsCleaned()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(Payload::personText(text), shown);
        // Cleaning twice changes nothing, so both sides of the wire may clean.
        QCOMPARE(Payload::personText(shown), shown);
    }

    void hostileListsParse_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QList<Person>>("people");
        const Person zhang{1, QStringLiteral("张三"), QStringLiteral("销售部"),
                           QStringLiteral("138****5678")};
        QTest::newRow("one full") << "1|张三|销售部|138****5678" << QList<Person>{zhang};
        // The group and code are optional.
        QTest::newRow("missing group and code") << "7|Anna" << QList<Person>{{7, "Anna", {}, {}}};
        QTest::newRow("missing name") << "7|" << QList<Person>{};
        QTest::newRow("only id") << "7" << QList<Person>{};
        // A name that is blank after cleaning drops the whole line.
        QTest::newRow("blank name") << "7|  \t |x" << QList<Person>{};
        // The id must be a positive integer that fits in an int; each of these lines is dropped.
        QTest::newRow("id not a number")
            << "x|A\n2.5|B\n-3|C\n0|D\n99999999999|E" << QList<Person>{};
        // For a repeated id, the first line wins.
        QTest::newRow("repeated id keeps the first")
            << "1|张三|销售部|138****5678\n1|李四" << QList<Person>{zhang};
        // A trailing CR is stripped, and blank lines are skipped.
        QTest::newRow("windows line ends and blank lines")
            << "1|张三|销售部|138****5678\r\n\r\n\n2|B\r" << QList<Person>{zhang, {2, "B", {}, {}}};
        QTest::newRow("extra fields ignored")
            << "1|张三|销售部|138****5678|x|y" << QList<Person>{zhang};
        // Each field is cleaned, so its tabs become spaces.
        QTest::newRow("tab inside a name")
            << "3|A\tB|G\tH|1\t2" << QList<Person>{{3, "A B", "G H", "1 2"}};
        QTest::newRow("empty") << "" << QList<Person>{};
        QTest::newRow("only separators") << "|||\n||\n|" << QList<Person>{};
    }
    void hostileListsParse()
    {
        QFETCH(QString, record);
        QFETCH(QList<Person>, people);
        QCOMPARE(Payload::parsePeople(record), people);
    }

    // Whatever a sheet held, a formatted list reads back as its cleaned people, one each.
    void formattedListReadsBack()
    {
        const QList<Person> sent{
            {1, "A|B\nC", "G\r\nH", "1|2"},
            {2, QString(500, QChar(u'名')), "销售部", "138****5678"},
            {3, "\u202E王五", "", ""},
        };
        // formatPeople cleans each field, so the list reads back as the cleaned people, one line
        // per person.
        const QList<Person> read = Payload::parsePeople(Payload::formatPeople(sent));
        QCOMPARE(read.size(), sent.size());
        for (qsizetype i = 0; i < sent.size(); ++i) {
            QCOMPARE(read.at(i).id, sent.at(i).id);
            QCOMPARE(read.at(i).name, Payload::personText(sent.at(i).name));
            QCOMPARE(read.at(i).group, Payload::personText(sent.at(i).group));
            QCOMPARE(read.at(i).code, Payload::personText(sent.at(i).code));
        }
    }

    void listSizeIsBounded()
    {
        QStringList lines;
        // maxPeopleListSize + 10 lines are parsed, and only the first maxPeopleListSize are kept.
        for (int id = 1; id <= Payload::maxPeopleListSize + 10; ++id)
            lines << QString::number(id) + "|x";
        QCOMPARE(Payload::parsePeople(lines.join('\n')).size(), Payload::maxPeopleListSize);
    }

    void winnersTakenWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("taken");
        // Holds exactly maxPeopleWinners ids, the largest list accepted; one more id is refused.
        QStringList fifty;
        for (int id = 1; id <= Payload::maxPeopleWinners; ++id)
            fifty << QString::number(id);
        QTest::newRow("one") << "7" << QList<int>{7} << true;
        // Spaces around the items are allowed, and the order is kept.
        QTest::newRow("several, spaces") << " 3, 1 ,2" << QList<int>{3, 1, 2} << true;
        // An empty ids column means only acceptance is checked.
        QTest::newRow("fifty") << fifty.join(',') << QList<int>() << true;
        QTest::newRow("fifty-one") << fifty.join(',') + ",99" << QList<int>() << false;
        QTest::newRow("empty") << "" << QList<int>() << false;
        // An empty item, a repeat, a non-number, zero, a negative id or a "|" separator each
        // reject the whole list.
        QTest::newRow("empty item") << "1,,2" << QList<int>() << false;
        QTest::newRow("repeated") << "1,2,1" << QList<int>() << false;
        QTest::newRow("not a number") << "1,x" << QList<int>() << false;
        QTest::newRow("zero") << "0" << QList<int>() << false;
        QTest::newRow("negative") << "-4" << QList<int>() << false;
        QTest::newRow("prize list form") << "1|2" << QList<int>() << false;
    }
    void winnersTakenWholeOrNotAtAll()
    {
        QFETCH(QString, record);
        QFETCH(QList<int>, ids);
        QFETCH(bool, taken);
        const auto parsed = Payload::parseWinnerIds(record);
        QCOMPARE(parsed.has_value(), taken);
        if (taken && !ids.isEmpty())
            QCOMPARE(*parsed, ids);
        if (taken)
            QCOMPARE(Payload::parsePeopleLuck(Payload::peopleLuck(*parsed)), parsed);
    }

    void luckTextOfAPrizeDrawIsNotPeople()
    {
        // The luck text is "people:" followed by the comma-joined ids.
        QCOMPARE(Payload::peopleLuck({4, 2}), QStringLiteral("people:4,2"));
        // A bare number, as a prize draw would send, is not people luck, and neither is the prefix
        // without ids.
        QVERIFY(!Payload::parsePeopleLuck(QStringLiteral("12")));
        QVERIFY(!Payload::parsePeopleLuck(QStringLiteral("people:")));
    }
};

QTEST_GUILESS_MAIN(PeoplePayloadTest)
#include "tst_peoplepayload.moc"
