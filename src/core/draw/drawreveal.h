#pragma once

#include <QString>

class Database;

// Sessions whose program ended without closing them keep their seed sealed; the user whose
// key sealed it reveals it once no copy of the program runs the session any more.
namespace DrawReveal
{

// The user's key id; "" when there is no key to be had.
QString userKeyId();
// Whether the session still runs: the draw window of this program (`runningHere`) or any copy
// of the program run by this user holds it.
bool isRunning(qint64 sessionId, const QString &keyId, qint64 runningHere);
// Writes the seed of every session this user sealed that was left without an end and no
// longer runs; a store that refuses the write is left as it is. Throws DbError when it cannot
// be read.
void revealLeftOver(const Database &db, qint64 runningHere);

} // namespace DrawReveal
