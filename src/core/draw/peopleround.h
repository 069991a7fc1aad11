#pragma once

#include "core/draw/drawclaim.h"
#include "core/draw/peoplepick.h"
#include "core/people/eligibility.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class Database;

// A round of the people draw: the host names a prize and how many winners, the stage cycles
// the eligible participants' names and lands on the winners. Opening the round commits to the
// list it draws from (a `people` entry, its commitment shown before the round); the stop
// claims every winner at once: the prize's places, each winner's draw and record, and a
// `pick` entry per winner, in one transaction. The winners follow from the session's seed
// and counter over the committed list (PeoplePick), so anyone can check them.
namespace PeopleRound
{

inline constexpr int maxWinners = 50;

// A participant as the stage shows them.
struct Person {
    int id = 0;
    QString code;
    QString name;
    QString group;
};

struct Round {
    int prizeId = 0;
    int wanted = 0;
    Eligibility::Rule rule;
    // The committed list, in id order, and the same people with what the stage shows.
    PeoplePick::Entries entries;
    QList<Person> people;
    QByteArray arrayHash;
    quint64 length = 0;
    // The round's commitment; the stage shows caption() before the round.
    QByteArray commitment;
    // Everyone picked in this round so far, voided ones included: no one is picked twice.
    QList<int> drawn;

    QString caption() const;
    const Person *person(int id) const;
};

struct Opened {
    std::optional<Round> round;
    // Why no round was opened, in words; "" when one was.
    QString refusal;
};
// Opens a round of `wanted` winners of the prize over the participants the rule lets draw
// now, logging its `people` entry (after a `change` entry when the prizes differ from the
// expected ones). Refused, having logged nothing, for a session not stored, a count outside
// 1..maxWinners or beyond the prize's places left or the people eligible, a prize that cannot
// be drawn, and nobody eligible. Throws DbError, having changed nothing.
Opened open(const Database &db, DrawClaim::Session &session, int prizeId, int wanted,
            const Eligibility::Rule &rule, const QString &time);

struct Winner {
    qint64 counter = 0;
    Person person;
    qint64 luckListId = 0;
};

struct Claimed {
    // In the order drawn; empty when nothing was claimed.
    QList<Winner> winners;
    // Someone was no longer eligible or the prize's places had gone (another station drew
    // meanwhile): nothing was claimed, and the round was opened again over the fresh list;
    // the stage shows the new commitment and runs again.
    bool reopened = false;
    // Why nothing was claimed and no round opened, in words; "" otherwise.
    QString refusal;
};
// The stop: the round's next `count` winners (all it wants at the stop; one for the redraw
// after a void), claimed in one transaction. Throws DbError, having changed nothing.
Claimed claim(const Database &db, DrawClaim::Session &session, Round &round, const QString &time,
              int count);

// The stop's claim once more, after the connection was lost during it and made anew: when the
// lost attempt's commit reached the store, its winners as stored; otherwise the claim now.
// Throws DbError.
Claimed claimAgain(const Database &db, DrawClaim::Session &session, Round &round,
                   const QString &time, int count);

} // namespace PeopleRound
