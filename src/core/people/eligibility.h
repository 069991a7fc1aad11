#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// Who may be drawn in a round of a people draw, and with what weight.
namespace Eligibility
{

struct Rule {
    // By default a person wins once per event.
    bool severalWins = false;
    // Only these groups; every group when empty.
    QStringList groups;
    // Weighted by draws left instead of one chance each.
    bool byDrawsLeft = false;
};

// A participant as the rule sees it.
struct Candidate {
    int id = 0;
    qint64 entries = 1;
    qint64 used = 0;
    QString group;
    // Holds a win of this event that stands.
    bool won = false;
};

struct Entry {
    int id = 0;
    qint64 weight = 1;

    bool operator==(const Entry &) const = default;
};

// The eligible ones in id order: the order the pick and its proof rely on.
QList<Entry> eligible(QList<Candidate> candidates, const Rule &rule);

// Every participant of the list as a candidate.
QList<Candidate> candidates(const Database &db);

} // namespace Eligibility
