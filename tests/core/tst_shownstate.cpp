/*
 * Checks the mark that records whether a win reached the stage. A temporary program folder
 * supplies the main database, and win rows are inserted straight into LuckList with a prize, time,
 * station and Shown value. ShownWins::unshownWins, describe and setShown then run against those
 * rows.
 */
#include "core/draw/shownwins.h"
#include "data/database.h"
#include "support/tempprogramfolder.h"

#include <QtTest>

using ShownWins::Shown;

class ShownStateTest : public QObject
{
    Q_OBJECT

private slots:
    // Only this station's wins that never reached the stage are named, oldest first, with
    // prize and time; a prize deleted since is named by its number; records from before the
    // mark existed count as shown.
    void unshownWinsOfThisStation()
    {
        TempProgramFolder folder;
        const Database &db = folder.mainDb();
        folder.addPrize(7, "电视机", 5, 2);
        folder.addPrize(8, "雨伞", 5, 1);
        // Returns the largest ID after the insert, which is the new row's ID only because rows are
        // added one at a time here; later checks compare records by these IDs.
        const auto record = [&db](int prize, const QString &time, const QString &station,
                                  Shown shown) {
            db.exec("INSERT INTO LuckList (jpID, jpTime, Station, Shown) VALUES (?, ?, ?, ?)",
                    {prize, time, station, int(shown)});
            return db.query("SELECT MAX(ID) FROM LuckList").value(0).toLongLong();
        };
        record(7, "2026-12-13 10:00:00", "东门", Shown::OnStage);
        const qint64 umbrella = record(8, "2026-12-13 10:01:00", "东门", Shown::No);
        record(7, "2026-12-13 10:02:00", "西门", Shown::No);
        record(7, "2026-12-13 10:03:00", "东门", Shown::Kept);
        // Prize 9 was never added to the folder, so describe has no name for it and falls back to
        // its number.
        const qint64 gone = record(9, "2026-12-13 10:04:00", "东门", Shown::No);
        // No Shown value is given, so this row stands for a record made before the mark existed;
        // the count below expects it to be left out.
        db.exec("INSERT INTO LuckList (jpID, jpTime, Station) VALUES (7, '2026-12-13 10:05:00',"
                " '东门')");

        const QList<ShownWins::UnshownWin> wins = ShownWins::unshownWins(db, "东门");
        // Of the six rows only two qualify: the first is OnStage, the third belongs to 西门, the
        // fourth is Kept, and the last has no mark.
        QCOMPARE(wins.size(), 2);
        QCOMPARE(wins.at(0).record, umbrella);
        QCOMPARE(wins.at(0).prizeId, 8);
        QCOMPARE(wins.at(1).record, gone);
        QCOMPARE(
            ShownWins::describe(wins),
            QString("雨伞 (2026-12-13 10:01:00)\n已删除的奖项 (编号 9) (2026-12-13 10:04:00)"));

        ShownWins::setShown(db, {umbrella}, Shown::OnStage);
        ShownWins::setShown(db, {gone}, Shown::Kept);
        QVERIFY(ShownWins::unshownWins(db, "东门").isEmpty());
        QCOMPARE(ShownWins::unshownWins(db, "西门").size(), 1);
        // An empty station name matches none of the rows, not even those stored for 东门 or 西门.
        QVERIFY(ShownWins::unshownWins(db, {}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(ShownStateTest)
#include "tst_shownstate.moc"
