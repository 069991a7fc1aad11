/*
 * Decides at the desk whether a typed code may start a draw. The trimmed code is looked up, and it
 * is added first when walk-in registration is on. It is refused when it is unknown, or when its
 * used draws have reached its entries; in that case the wins that still stand are listed.
 */
#include "core/people/ticketcheck.h"

#include "core/people/participantstore.h"

#include "data/database.h"
#include "data/dberror.h"

#include <QStringList>

namespace TicketCheck
{

namespace
{

// "二等奖 电饭煲 (2026-12-13 10:00:00)" for each win of the participant that stands (not
// voided), oldest first.
QStringList winsOf(const Database &db, int participantId)
{
    // The LEFT JOIN keeps a win whose prize row is gone, with empty name parts. Only rows with an
    // empty VoidTime count.
    const RecordSet rs =
        db.query(QStringLiteral("SELECT p.JXName, p.JPName, l.jpTime FROM LuckList l"
                                " LEFT JOIN JPList p ON p.ID = l.jpID WHERE l.ParticipantID = ?"
                                " AND l.VoidTime = '' ORDER BY l.ID"),
                 {participantId});
    QStringList wins;
    for (const QVariantList &row : rs.rows()) {
        const QString prize =
            QStringList{row.value(0).toString(), row.value(1).toString()}.join(QLatin1Char(' '));
        // When both names are empty, the joined single space trims away and the entry is only the
        // time in brackets.
        wins << QStringLiteral("%1 (%2)").arg(prize.trimmed(), row.value(2).toString());
    }
    return wins;
}

} // namespace

QString usedUpMessage(const QString &code)
{
    return QStringLiteral("编号 %1 的抽奖次数已用完").arg(code);
}

Outcome check(const Database &db, const QString &typed, bool walkIn)
{
    const QString code = typed.trimmed();
    Outcome outcome;
    if (code.isEmpty()) {
        outcome.refusal = QStringLiteral("请输入编号");
        return outcome;
    }
    std::optional<Participant> found = ParticipantStore::findByCode(db, code);
    if (!found && walkIn) {
        ParticipantValues values;
        values.code = code;
        try {
            ParticipantStore::add(db, values);
            outcome.added = true;
        } catch (const DbError &) {
            // Another station may have added the same code meanwhile; that row serves.
        }
        // Looked up again in either case: after this station's own insert, or to find the row
        // another station added when the insert failed.
        found = ParticipantStore::findByCode(db, code);
        if (!found)
            throw DbError(QStringLiteral("无法登记编号 %1").arg(code));
    }
    if (!found) {
        outcome.refusal = QStringLiteral("编号 %1 不在参与者名单中").arg(code);
        return outcome;
    }
    // Entries 0 is refused at once; with entries 2 and used 2 the code is used up.
    if (found->values.used >= found->values.entries) {
        const QStringList wins = winsOf(db, found->id);
        outcome.refusal =
            usedUpMessage(code) +
            (wins.isEmpty() ? QString() : QStringLiteral(": ") + wins.join(QStringLiteral("、")));
        return outcome;
    }
    outcome.participant = std::move(found);
    return outcome;
}

} // namespace TicketCheck
