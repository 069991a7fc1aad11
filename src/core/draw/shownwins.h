#pragma once

#include <QList>
#include <QString>

class Database;

// Whether the audience saw each recorded win (the claim itself is DrawClaim's).
namespace ShownWins
{

// Whether a recorded win reached the audience, as stored in LuckList.Shown. A claim is
// stored before the stage lands on it, so a station closed or killed in between leaves one
// that nobody saw.
enum class Shown {
    No = 0,
    OnStage = 1,
    // Named to the operator, who chose to keep it without showing it.
    Kept = 2,
};

// Marks these records. Throws DbError.
void setShown(const Database &db, const QList<qint64> &records, Shown shown);

struct UnshownWin {
    qint64 record = 0;
    int prizeId = 0;
    QString prizeName;
    QString time;
};
// This station's recorded wins that never reached the stage, oldest first. Throws DbError.
QList<UnshownWin> unshownWins(const Database &db, const QString &station);
// "特等奖 (2026-12-13 10:00:00)", one a line.
QString describe(const QList<UnshownWin> &wins);

} // namespace ShownWins
