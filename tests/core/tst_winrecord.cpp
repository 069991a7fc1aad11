/*
 * Checks that WinRecord::timeText writes year-month-day and 24-hour time, with zero-padded fields.
 */
#include "core/winrecord.h"

#include <QtTest>

class WinRecordTest : public QObject
{
    Q_OBJECT

private slots:
    void timeText()
    {
        const QDateTime when(QDate(2024, 5, 1), QTime(9, 5, 7));
        QCOMPARE(WinRecord::timeText(when), QString("2024-05-01 09:05:07"));
    }
};

QTEST_GUILESS_MAIN(WinRecordTest)
#include "tst_winrecord.moc"
