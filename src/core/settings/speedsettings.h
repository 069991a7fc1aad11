#pragma once

#include <QtGlobal>

#include <optional>

class Database;

// The prize scrolling speed in LuckSpeed: 0 slowest to 10 fastest.
namespace SpeedSettings
{

constexpr int slowest = 0;
constexpr int fastest = 10;

// The stored speed, or nothing when LuckSpeed has no row. Throws DbError.
std::optional<qint64> read(const Database &db);
// Where the slider stands for a stored speed: 0 without a row, out-of-range values clamped.
int shownSpeed(std::optional<qint64> stored);
// Writes the speed into every row of LuckSpeed, adding the row when the table is empty so
// that the choice is not lost. Throws DbError.
void write(const Database &db, int speed);

} // namespace SpeedSettings
