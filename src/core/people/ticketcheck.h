#pragma once

#include "core/people/participant.h"

#include <QString>

#include <optional>

class Database;

// Whether a code typed or scanned at the desk may start a draw.
namespace TicketCheck
{

struct Outcome {
    // The participant the draw is for; nothing when refused.
    std::optional<Participant> participant;
    // Why the code was refused, in words; "" when accepted.
    QString refusal;
    // The code was not on the list and was added just now.
    bool added = false;
};

// The code is trimmed. An unknown code is refused, or with `walkIn` added with one draw;
// a participant with no draw left is refused naming the earlier wins and their times.
// Throws DbError.
Outcome check(const Database &db, const QString &typed, bool walkIn);

// The refusal for a participant with no draw left, without the wins.
QString usedUpMessage(const QString &code);

} // namespace TicketCheck
