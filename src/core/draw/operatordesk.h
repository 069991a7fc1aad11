#pragma once

#include <QList>
#include <QString>

class Database;

// What the operator's panel beside the stage shows: the prizes with their places left and
// the latest wins of this draw window.
namespace OperatorDesk
{

struct PrizeLeft {
    int id = 0;
    QString name;
    // -1 for a row whose places cannot be read.
    int places = 0;
};
// Every prize in the stored order, with its places left: one query. Throws DbError.
QList<PrizeLeft> prizesLeft(const Database &db);
// "一等奖  剩余 3 名".
QString describe(const PrizeLeft &prize);

struct Win {
    // As stored: "YYYY-MM-DD HH:MM:SS".
    QString time;
    QString prize;
    // The participant's, for a draw by ticket; empty otherwise.
    QString code;
    QString name;
};
// "19:10:05  一等奖  A001 张三".
QString describe(const Win &win);

// The last wins, newest first.
class RecentWins
{
public:
    static constexpr int kept = 10;

    void add(const Win &win);
    const QList<Win> &newestFirst() const { return m_wins; }

private:
    QList<Win> m_wins;
};

} // namespace OperatorDesk
