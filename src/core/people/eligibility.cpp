/*
 * Picks who may win a round of a people draw: candidates reads every participant with a code and
 * whether they hold a standing win, and eligible filters them by draws left, earlier wins and
 * group, weighting each one left either by draws left or equally, in id order.
 */
#include "core/people/eligibility.h"

#include "data/database.h"

#include <algorithm>

namespace Eligibility
{

QList<Entry> eligible(QList<Candidate> candidates, const Rule &rule)
{
    // Sorted here as well as in the query, so any input order gives the same pick order.
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate &a, const Candidate &b) { return a.id < b.id; });
    QStringList groups;
    for (const QString &group : rule.groups)
        groups << group.trimmed();
    QList<Entry> entries;
    for (const Candidate &candidate : candidates) {
        // Example: entries 3 and used 1 leave 2, the weight under byDrawsLeft; with used 3 the
        // candidate is out.
        const qint64 left = candidate.entries - candidate.used;
        if (candidate.id <= 0 || left <= 0)
            continue;
        if (candidate.won && !rule.severalWins)
            continue;
        // Both sides are trimmed, so " Sales" matches "Sales".
        if (!groups.isEmpty() && !groups.contains(candidate.group.trimmed()))
            continue;
        entries.append({candidate.id, rule.byDrawsLeft ? left : 1});
    }
    return entries;
}

// Only wins with an empty VoidTime and a nonzero ParticipantID count, and DISTINCT keeps a person
// with several wins to one joined row.
QList<Candidate> candidates(const Database &db)
{
    // The winners found once, not the records searched again for each participant.
    const RecordSet rs = db.query(
        QStringLiteral("SELECT u.ID, u.Entries, u.Used, u.GroupName,"
                       " CASE WHEN w.ParticipantID IS NULL THEN 0 ELSE 1 END FROM UserList u"
                       " LEFT JOIN (SELECT DISTINCT ParticipantID FROM LuckList WHERE VoidTime = ''"
                       " AND ParticipantID <> 0) w ON w.ParticipantID = u.ID"
                       " WHERE u.Code IS NOT NULL ORDER BY u.ID"));
    QList<Candidate> list;
    list.reserve(rs.recordCount());
    // Columns in the SELECT's order: id, entries, used, group, then the won flag, 1 when a
    // standing win joined.
    for (const QVariantList &row : rs.rows())
        list.append({row.value(0).toInt(), row.value(1).toLongLong(), row.value(2).toLongLong(),
                     row.value(3).toString(), row.value(4).toInt() != 0});
    return list;
}

} // namespace Eligibility
