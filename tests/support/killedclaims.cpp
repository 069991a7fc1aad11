/*
 * Runs a draw station's claim loop in a child process, kills it in the middle of a claim and
 * checks what the store shows afterwards. The child side prints one line per committed claim or
 * round. runAndKill starts this same test program with the given arguments, counts those lines
 * until enough have come, waits a random fraction of 20 ms and sends SIGKILL. checkConsistent then
 * compares the places taken by placesOf before the run with the records that stand, cross-checks
 * LuckList, DrawLog and DrawEvent, and replays every session.
 */
#include "support/killedclaims.h"

#include "core/draw/drawclaim.h"
#include "core/draw/drawreplay.h"
#include "core/draw/peopleround.h"
#include "core/draw/shownwins.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTextStream>
#include <QThread>
#include <QtTest>

namespace KilledClaims
{

namespace
{

const QString someTime = QStringLiteral("2026-12-13 10:00:00");
const QString killedStation = QStringLiteral("kill-9");

// The first column of the first row, as a number; every caller passes a count query, which gives
// one row.
qint64 number(const Database &db, const QString &sql)
{
    return db.query(sql).value(0).toLongLong();
}

} // namespace

// Returns only on failure: 1 when a claim fails or, with voiding, when voidLast gives a refusal;
// otherwise it loops until the process is killed.
int claimUntilKilled(const Database &db, bool voiding)
{
    DrawClaim::prepareStore(db);
    DrawClaim::Session session = DrawClaim::create();
    session.station = killedStation;
    // The session goes in under killedStation, the station checkConsistent later asks ShownWins
    // about.
    DrawClaim::store(db, session, someTime);
    for (int n = 1;; ++n) {
        if (!DrawClaim::claim(db, session, someTime))
            return 1;
        if (voiding && !DrawClaim::voidLast(db, session, someTime, {}).refusal.isEmpty())
            return 1;
        // Printed only after claim (and the void) returned, so each line runAndKill counts stands
        // for a finished step.
        QTextStream(stdout) << n << Qt::endl;
    }
}

int claimPeopleUntilKilled(const Database &db, int prizeId, int winners)
{
    DrawClaim::prepareStore(db);
    DrawClaim::Session session = DrawClaim::create();
    session.station = killedStation;
    DrawClaim::store(db, session, someTime);
    // Several wins each, so that the list never runs dry.
    const Eligibility::Rule rule{true, {}, false};
    // A round that yields fewer than `winners` winners counts as failure and ends the child with
    // 1.
    for (int n = 1;; ++n) {
        PeopleRound::Opened opened =
            PeopleRound::open(db, session, prizeId, winners, rule, someTime);
        if (!opened.round)
            return 1;
        if (PeopleRound::claim(db, session, *opened.round, someTime, winners).winners.size() !=
            winners)
            return 1;
        QTextStream(stdout) << n << Qt::endl;
    }
}

QString runAndKill(const QStringList &arguments, int atLeast)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForStarted())
        return QStringLiteral("the child did not start: ") + child.errorString();
    QByteArray said;
    // Reads until `atLeast` newline-ended lines have come; a child silent for 10 s ends the wait,
    // and the check below then reports its stdout and stderr.
    while (said.count('\n') < atLeast && child.waitForReadyRead(10000))
        said += child.readAllStandardOutput();
    if (said.count('\n') < atLeast)
        return QStringLiteral("the child made too few claims: ") + QString::fromLocal8Bit(said) +
               QString::fromLocal8Bit(child.readAllStandardError());
    // Somewhere inside a later claim, not just after a commit.
    QThread::usleep(QRandomGenerator::global()->bounded(20000));
    // On Unix kill() sends SIGKILL, so the child cannot finish its transaction; a CrashExit status
    // confirms it died from the signal.
    child.kill();
    if (!child.waitForFinished() || child.exitStatus() != QProcess::CrashExit)
        return QStringLiteral("the child was not killed");
    return {};
}

Places placesOf(const Database &db)
{
    Places places;
    // The result is kept: rows() of a temporary would be gone before the loop reads it.
    const RecordSet rs = db.query(QStringLiteral("SELECT ID, JXNum FROM JPList"));
    // Prize ID to its JXNum.
    for (const QVariantList &row : rs.rows())
        places.insert(row.at(0).toInt(), row.at(1).toLongLong());
    return places;
}

void checkConsistent(const Database &db, const Places &before, int sessions)
{
    const Places now = placesOf(db);
    for (auto prize = before.cbegin(); prize != before.cend(); ++prize) {
        const qint64 records =
            db.query(QStringLiteral("SELECT count(*) FROM LuckList WHERE jpID = ?"
                                    " AND VoidTime = ''"),
                     {prize.key()})
                .value(0)
                .toLongLong();
        // Example: a prize with 10 places before and 7 now must have exactly 3 LuckList rows with
        // an empty VoidTime, so a voided record has given its place back.
        QCOMPARE(prize.value() - now.value(prize.key()), records);
    }
    const qint64 records = number(db, QStringLiteral("SELECT count(*) FROM LuckList"));
    QCOMPARE(number(db, QStringLiteral("SELECT count(*) FROM DrawLog")), records);
    // With the total above, an equal count of distinct LuckListID values shows that no record is
    // logged twice.
    QCOMPARE(number(db, QStringLiteral("SELECT count(DISTINCT LuckListID) FROM DrawLog")), records);
    // Joining on both ID and prize shows every entry names an existing record of the same prize.
    QCOMPARE(number(db, QStringLiteral("SELECT count(*) FROM DrawLog d JOIN LuckList l"
                                       " ON l.ID = d.LuckListID AND l.jpID = d.PrizeID")),
             records);
    QCOMPARE(number(db, QStringLiteral("SELECT count(*) FROM DrawEvent WHERE Kind = 'void'")),
             number(db, QStringLiteral("SELECT count(*) FROM LuckList WHERE VoidTime <> ''")));
    // A void event's Detail holds its log entry's Counter as text; this join ties each void event
    // to a voided record through it.
    QCOMPARE(number(db, QStringLiteral("SELECT count(*) FROM DrawEvent e JOIN DrawLog d"
                                       " ON d.SessionID = e.SessionID"
                                       " AND CAST(d.Counter AS TEXT) = e.Detail"
                                       " JOIN LuckList l ON l.ID = d.LuckListID"
                                       " WHERE e.Kind = 'void' AND l.VoidTime <> ''")),
             number(db, QStringLiteral("SELECT count(*) FROM LuckList WHERE VoidTime <> ''")));
    // Killed before any stage landed on them, so every win is one its next start names.
    QCOMPARE(qint64(ShownWins::unshownWins(db, killedStation).size()), records);
    // Exactly `sessions` reports, each of which must pass; its failures are joined into the
    // message.
    const auto reports = DrawReplay::checkAll(db);
    QCOMPARE(reports.size(), sessions);
    for (const auto &r : reports)
        QVERIFY2(r.passed(), qPrintable(r.failures.join(QLatin1Char('\n'))));
}

} // namespace KilledClaims
