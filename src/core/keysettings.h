#pragma once

#include <QStringList>

#include <optional>

class Database;

// The keys that start, stop and cancel a draw, stored in BasicSet as positions in their lists.
namespace KeySettings
{

struct Keys {
    qint64 start = 0;
    qint64 stop = 0;
    qint64 clear = 0;
};

// 0 none, 1 Enter, 2 Space, 3 Page Down (what presenter clickers send).
QStringList startStopKeyNames();
// 0 none, 1 Delete, 2 Ctrl.
QStringList clearKeyNames();

// The list position a stored value shows as: a value outside the list shows as "无".
int shownPosition(qint64 stored, int listSize);

// The stored keys, or nothing when BasicSet has no row. Throws DbError.
std::optional<Keys> read(const Database &db);
// Writes the keys into every row of BasicSet. Throws DbError.
void write(const Database &db, const Keys &keys);

} // namespace KeySettings
