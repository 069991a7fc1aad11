#pragma once

#include "core/draw/drawclaim.h"

#include <QByteArray>
#include <QString>

class Database;

// What prize draws and people rounds both write for a session: the event rows, and the
// session's own account of each entry it logged (chain, commitment, expected prizes, counter),
// taken on only once the entry is committed.
namespace SessionLog
{

// The next free id of a table; only ours while the draw turn is held.
qint64 nextId(const Database &db, const QString &table);
// The drivers bind a null text as NULL, which the columns refuse.
QString notNull(const QString &text);
QString hex(const QByteArray &bytes);

// Stores the session's next event (its order number follows the last logged one).
void logEvent(const Database &db, const DrawClaim::Session &session, const QString &kind,
              qint64 afterDraws, const QString &time, const QString &detail,
              const QByteArray &commitment, const QString &reason = {});

// A change entry: the session takes the new list and commitment.
void takeChange(DrawClaim::Session &session, qint64 afterDraws, const QString &time,
                const QString &list, const QByteArray &commitment);
// A prize draw entry.
void takeDraw(DrawClaim::Session &session, qint64 counter, const QString &time,
              const QString &prizes, const QString &arrayHashHex, qint64 index, int prizeId,
              qint64 luckListId, const QString &participant);
// A void entry: the voided draw's prize is expected again.
void takeVoid(DrawClaim::Session &session, qint64 afterDraws, const QString &time, qint64 counter,
              const QString &reason, int prizeId, const QString &prizes);
// A people round's opening: `detail` is the event's stored detail ("prize\twanted\tlist").
void takePeople(DrawClaim::Session &session, qint64 afterDraws, const QString &time,
                const QString &detail, const QByteArray &commitment);
// A winner of a people round: a place of the prize goes, and the pick may be voided.
void takePick(DrawClaim::Session &session, qint64 counter, const QString &time, int participantId,
              const QString &code, int prizeId, qint64 luckListId);

} // namespace SessionLog
