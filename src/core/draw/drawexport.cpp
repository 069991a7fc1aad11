/*
 * Writes a session's proof file and decides whether it may be written yet. A session with a
 * commitment gets the committed layout, headed by the version the session reports; any other gets
 * version 1. Every entry is one tab-separated line ending in a newline. prepare checks that the
 * seed is public before it builds any text.
 */
#include "core/draw/drawexport.h"

#include "core/draw/drawreveal.h"

namespace DrawExport
{

namespace
{

QString line(const QStringList &fields)
{
    return fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

QString versionOne(const DrawReplay::LoggedSession &session)
{
    QString text = line({QStringLiteral("# 抽奖校验文件: python3 verify-draw.py 本文件")});
    text += line({QStringLiteral("tamsu-draw-proof"), QStringLiteral("1")});
    text += line({QStringLiteral("session"), QString::number(session.id)});
    text += line({QStringLiteral("start"), session.start});
    text += line({QStringLiteral("end"), session.end});
    text += line({QStringLiteral("seed"), session.seed});
    text += line({QStringLiteral("seed-sha256"), session.seedHash});
    for (const DrawReplay::LoggedDraw &d : session.draws) {
        text += line({QStringLiteral("draw"), QString::number(d.counter), d.time, d.prizes,
                      d.arrayHash, QString::number(d.index), QString::number(d.prizeId)});
    }
    return text;
}

// Versions 2 and 3 differ only in their entries' lines (DrawReplay::lineOf).
QString committedVersion(const DrawReplay::LoggedSession &session)
{
    QString text = line({QStringLiteral("# 抽奖校验文件: python3 verify-draw.py 本文件")});
    text += line({QStringLiteral("tamsu-draw-proof"), QString::number(session.version())});
    text += line({QStringLiteral("session"), QString::number(session.id)});
    text += line({QStringLiteral("station"), session.station});
    text += line({QStringLiteral("start"), session.start});
    text += line({QStringLiteral("seed-sha256"), session.seedHash});
    text += line({QStringLiteral("prizes"), session.prizes});
    text += line({QStringLiteral("commitment"), session.commitment});
    for (const DrawReplay::Entry &entry : DrawReplay::logOrder(session))
        text += DrawReplay::lineOf(session, entry) + QLatin1Char('\n');
    const QString draws = QString::number(session.draws.size());
    // With no end time the session was broken off, and only the number of draws read is written.
    if (session.end.isEmpty())
        text += line({QStringLiteral("broken-off"), draws});
    else
        text += line({QStringLiteral("end"), session.end,
                      session.drawCount < 0 ? QString() : QString::number(session.drawCount),
                      session.chainHash});
    // The seed comes last, after every entry and the end line; version 1 puts it right after the
    // end time.
    text += line({QStringLiteral("seed"), session.seed});
    return text;
}

} // namespace

QString proofText(const DrawReplay::LoggedSession &session)
{
    return session.committed() ? committedVersion(session) : versionOne(session);
}

QString suggestedName(qint64 sessionId)
{
    return QStringLiteral("抽奖校验-%1.txt").arg(sessionId);
}

Prepared prepare(const Database &db, qint64 sessionId, qint64 runningHere)
{
    // The session running in this program is refused before any reveal or read.
    if (sessionId == runningHere)
        return {{}, runningMessage};
    DrawReveal::revealLeftOver(db, runningHere);
    const QList<DrawReplay::LoggedSession> sessions = DrawReplay::readSessions(db, sessionId);
    if (sessions.isEmpty())
        return {};
    const DrawReplay::LoggedSession &session = sessions.first();
    // Only an unended session with a key id is checked for another copy running it; an ended one
    // skips this check.
    if (session.end.isEmpty() && !session.keyId.isEmpty() &&
        DrawReveal::isRunning(sessionId, session.keyId, runningHere))
        return {{}, runningMessage};
    // An empty seed is still sealed, e.g. the session was run by another user or computer.
    if (session.seed.isEmpty())
        return {{}, sealedMessage};
    return {proofText(session), {}};
}

} // namespace DrawExport
