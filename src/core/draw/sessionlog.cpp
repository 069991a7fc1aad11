/*
 * Shared writing for prize draws and people rounds, in two steps. logEvent stores a DrawEvent row
 * inside the caller's transaction. After the commit, the matching take function updates the
 * session in memory. takeChange, takeVoid and takePeople count the event they follow, whereas
 * takeDraw and takePick leave eventsLogged alone and advance nextCounter and the voidable draw
 * instead. Every take function appends its line to the session chain.
 */
#include "core/draw/sessionlog.h"

#include "core/draw/drawcommit.h"
#include "data/database.h"

#include <algorithm>

namespace SessionLog
{

using DrawClaim::Session;

qint64 nextId(const Database &db, const QString &table)
{
    // One past the highest id; an empty table gives 1.
    return db.query(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM %1").arg(table))
        .value(0)
        .toLongLong();
}

QString notNull(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QString hex(const QByteArray &bytes)
{
    // Lowercase hex digits, two per byte.
    return QString::fromLatin1(bytes.toHex());
}

void logEvent(const Database &db, const Session &session, const QString &kind, qint64 afterDraws,
              const QString &time, const QString &detail, const QByteArray &commitment,
              const QString &reason)
{
    // Seq is eventsLogged + 1, but the count itself rises only in the take function called after
    // commit.
    db.exec(QStringLiteral("INSERT INTO DrawEvent (ID, SessionID, Seq, Kind, AfterDraws, Time,"
                           " Detail, Commitment, Reason) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {nextId(db, QStringLiteral("DrawEvent")), session.id, session.eventsLogged + 1, kind,
             afterDraws, notNull(time), detail, notNull(hex(commitment)), notNull(reason)});
}

void takeChange(Session &session, qint64 afterDraws, const QString &time, const QString &list,
                const QByteArray &commitment)
{
    session.chain.add(DrawCommit::changeLine(afterDraws, time, list, commitment));
    session.commitment = commitment;
    // A list that fails to parse leaves nothing expected.
    session.expected = DrawCommit::parseList(list).value_or(DrawProof::Prizes{});
    ++session.eventsLogged;
}

void takeDraw(Session &session, qint64 counter, const QString &time, const QString &prizes,
              const QString &arrayHashHex, qint64 index, int prizeId, qint64 luckListId,
              const QString &participant)
{
    // The participant code enters the chain line only from proof version 3 on.
    const std::optional<QString> code =
        session.proofVersion >= 3 ? std::optional<QString>(participant) : std::nullopt;
    session.chain.add(
        DrawCommit::drawLine(counter, time, prizes, arrayHashHex, index, prizeId, code));
    DrawCommit::takePlace(session.expected, prizeId);
    // Never moves backwards: taking counter 3 when nextCounter is already 7 leaves it at 7.
    session.nextCounter = std::max(session.nextCounter, counter + 1);
    // Only the latest draw can be voided; each new draw replaces it.
    session.voidable = Session::LastDraw{counter, luckListId, prizeId, prizes, participant};
}

void takeVoid(Session &session, qint64 afterDraws, const QString &time, qint64 counter,
              const QString &reason, int prizeId, const QString &prizes)
{
    session.chain.add(DrawCommit::voidLine(afterDraws, time, counter, reason));
    DrawCommit::returnPlace(session.expected, prizeId, prizes);
    ++session.eventsLogged;
    // Cleared, so the same draw cannot be voided twice.
    session.voidable.reset();
}

void takePeople(Session &session, qint64 afterDraws, const QString &time, const QString &detail,
                const QByteArray &commitment)
{
    session.chain.add(DrawCommit::peopleLine(afterDraws, time, detail, commitment));
    session.commitment = commitment;
    ++session.eventsLogged;
}

void takePick(Session &session, qint64 counter, const QString &time, int participantId,
              const QString &code, int prizeId, qint64 luckListId)
{
    session.chain.add(DrawCommit::pickLine(counter, time, participantId, code));
    // A void puts the prize back where the list before this pick had it.
    const QString before = DrawProof::prizesText(session.expected);
    DrawCommit::takePlace(session.expected, prizeId);
    session.nextCounter = std::max(session.nextCounter, counter + 1);
    session.voidable = Session::LastDraw{counter, luckListId, prizeId, before, code};
}

} // namespace SessionLog
