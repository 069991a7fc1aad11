#pragma once

#include <QList>
#include <QString>

#include <optional>

// The records of a people draw that pass between the draw window and the stage. Names,
// groups and codes come from imported sheets, so every text is cleaned the same way on both
// sides: no control characters, no direction overrides, no field or record separators, one
// space between words and a bounded length.
namespace Payload
{

// "vbPeopleList": one person a line, "id|name|group|code" (the code as the stage may show
// it, already masked).
struct Person {
    int id = 0;
    QString name;
    QString group;
    QString code;

    bool operator==(const Person &) const = default;
};

// The most winners one stop may land on ("setLuckWinners").
inline constexpr int maxPeopleWinners = 50;
// The longest text the stage shows for a person's name, group or code.
inline constexpr int maxPersonTextLength = 64;
// The most people one list may hold; those after are left out.
inline constexpr int maxPeopleListSize = 200000;

// `text` as the stage may show it: see above. Empty when nothing printable is left.
QString personText(const QString &text);

QString formatPeople(const QList<Person> &people);
// Records without a positive id or without a name are skipped, as is a repeated id; missing
// group or code fields read as empty.
QList<Person> parsePeople(const QString &record);

// "setLuckWinners": "id,id,…", 1 to maxPeopleWinners distinct ids; nothing when the list is
// anything else, so that a stop never lands on a list the window did not mean.
QString formatWinnerIds(const QList<int> &ids);
std::optional<QList<int>> parseWinnerIds(const QString &record);

// The "getluck" text of a landed people draw: "people:" and the winners' ids in order.
QString peopleLuck(const QList<int> &ids);
// The ids of a people draw's "getluck" text; nothing for a prize draw's.
std::optional<QList<int>> parsePeopleLuck(const QString &text);

} // namespace Payload
