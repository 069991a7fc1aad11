#pragma once

#include "core/draw/operatordesk.h"

#include <QList>
#include <QString>

#include <optional>

// What the operator sets up before a round of a people draw: the prize to give, among those
// with places left, and how many winners, from 1 up to its places left and never more than the
// stage can show at once.
class PeopleChoice
{
public:
    static constexpr int maxWinners = 50;

    // The prizes in the stored order; the chosen one stays chosen while it has places left,
    // else the first that has; the count shrinks to what the prize still allows.
    void setPrizes(const QList<OperatorDesk::PrizeLeft> &prizes);
    // The next (or, for a negative step, the previous) prize with places left, round the list.
    void stepPrize(int step);
    void choosePrize(int id);
    void setCount(int count);
    void stepCount(int delta) { setCount(m_count + delta); }

    std::optional<OperatorDesk::PrizeLeft> prize() const;
    int count() const { return m_count; }
    // The most the chosen prize allows; 0 when no prize has places left.
    int maxCount() const;
    // As the stage and the operator read it: "三等奖 × 10"; "" without a prize.
    QString caption() const;
    // The prizes that can be given, in the stored order.
    QList<OperatorDesk::PrizeLeft> givable() const;

private:
    QList<OperatorDesk::PrizeLeft> m_prizes;
    int m_prizeId = 0;
    int m_count = 1;
};
