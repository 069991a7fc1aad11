#include "core/records/recordtime.h"

#include <QDateTime>
#include <QtTest>

#include <ctime>

namespace
{

// What QLocale itself makes of the stored local date and time.
QString reference(const QLocale &locale, const QString &stored)
{
    const QDateTime dt = QDateTime::fromString(stored, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return shortDateLongTime(dt, locale);
}

} // namespace

class RecordTimeTest : public QObject
{
    Q_OBJECT

private slots:
    // A zone with summer time: a day with a missing hour must still read as QLocale reads it.
    void initTestCase()
    {
        qputenv("TZ", "America/New_York");
        tzset();
    }

    // Every locale Qt knows, over a day that changes to summer time and a few other days;
    // one formatter per locale, so its caches are exercised too.
    void matchesEveryLocale()
    {
        const QStringList times{"2024-03-10 00:30:00", "2024-03-10 01:59:59", "2024-03-10 03:00:00",
                                "2024-03-10 12:45:07", "2024-03-10 15:45:07", "2024-01-01 00:00:00",
                                "2024-07-04 23:59:59", "1999-12-31 11:00:00"};
        const QList<QLocale> locales = QLocale::matchingLocales(
            QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        QVERIFY(locales.size() > 100);
        for (const QLocale &l : locales + QList<QLocale>{QLocale::system()}) {
            const RecordTimeText text(l);
            for (const QString &stored : times) {
                const QString expected = reference(l, stored);
                QVERIFY2(text.display(stored) == expected,
                         qPrintable(l.name() + ": " + text.display(stored) + " != " + expected));
            }
        }
    }

    // Stored in local time, whatever zone the time was taken in; read back as the same time.
    void storedForm()
    {
        const QDateTime when(QDate(2024, 5, 1), QTime(9, 5, 7));
        QCOMPARE(storedTimeText(when), QString("2024-05-01 09:05:07"));
        QCOMPARE(storedTimeText(when.toUTC()), QString("2024-05-01 09:05:07"));
        QCOMPARE(RecordTimeText(QLocale::c()).display(storedTimeText(when)),
                 shortDateLongTime(when, QLocale::c()));
    }

    void otherTexts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        const QLocale de(QStringLiteral("de_DE"));
        QTest::newRow("iso with T and ms")
            << "2024-07-04T09:08:07.000" << reference(de, "2024-07-04 09:08:07");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("not a time") << "昨天"
                                    << "昨天";
        QTest::newRow("month 13") << "2024-13-01 10:00:00"
                                  << "2024-13-01 10:00:00";
        QTest::newRow("letters in digits") << "2024-0a-01 10:00:00"
                                           << "2024-0a-01 10:00:00";
    }
    void otherTexts()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QCOMPARE(RecordTimeText(QLocale(QStringLiteral("de_DE"))).display(stored), expected);
    }
};

QTEST_GUILESS_MAIN(RecordTimeTest)
#include "tst_recordtime.moc"
