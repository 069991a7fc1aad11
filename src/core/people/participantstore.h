#pragma once

#include "core/people/participant.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class Database;

// The participant list in UserList, on a file or a server alike. Failures throw DbError; a code
// already in use is refused with a DbError that names it.
namespace ParticipantStore
{

// Those whose code, name or group holds `search` (every participant for ""), in id order.
QList<Participant> list(const Database &db, const QString &search = {});
int count(const Database &db, const QString &search = {});
std::optional<Participant> findByCode(const Database &db, const QString &code);
// Every stored code, to tell an imported row that is already on the list.
QSet<QString> codes(const Database &db);

// The values as stored: texts trimmed. Why they cannot be stored, "" when they can.
ParticipantValues tidy(const ParticipantValues &values);
QString fault(const ParticipantValues &values);
// The message for a code already on the list.
QString codeTakenMessage(const QString &code);

// Adds under the next id and gives it.
int add(const Database &db, const ParticipantValues &values);
void update(const Database &db, int id, const ParticipantValues &values);
void remove(const Database &db, const QList<int> &ids);
// All or none, in one transaction; gives how many were added.
int addAll(const Database &db, const QList<ParticipantValues> &rows);

// "%abc%" for LIKE with `\` escaping the pattern's own wildcards.
QString likePattern(const QString &search);

} // namespace ParticipantStore
