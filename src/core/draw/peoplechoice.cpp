/*
 * Keeps the operator's choice of prize and winner count in line with the prizes given. Each change
 * of the prizes or of the chosen prize runs setCount again. prize() looks for the chosen id only
 * among prizes with places left, so a prize that has run out reads as none.
 */
#include "core/draw/peoplechoice.h"

#include <algorithm>

QList<OperatorDesk::PrizeLeft> PeopleChoice::givable() const
{
    QList<OperatorDesk::PrizeLeft> list;
    for (const OperatorDesk::PrizeLeft &prize : m_prizes) {
        if (prize.places > 0)
            list << prize;
    }
    return list;
}

void PeopleChoice::setPrizes(const QList<OperatorDesk::PrizeLeft> &prizes)
{
    m_prizes = prizes;
    const QList<OperatorDesk::PrizeLeft> list = givable();
    const bool kept = std::any_of(list.begin(), list.end(),
                                  [this](const auto &prize) { return prize.id == m_prizeId; });
    // If no prize has places left, the id becomes 0, which matches nothing.
    if (!kept)
        m_prizeId = list.isEmpty() ? 0 : list.first().id;
    setCount(m_count);
}

void PeopleChoice::stepPrize(int step)
{
    const QList<OperatorDesk::PrizeLeft> list = givable();
    if (list.isEmpty())
        return;
    // An id not in the list leaves at equal to n. The double modulo also wraps negative steps: at
    // 0, step -1, n 3 gives (-1 + 3) % 3 = 2.
    qsizetype at = 0;
    while (at < list.size() && list[at].id != m_prizeId)
        ++at;
    const qsizetype n = list.size();
    const qsizetype next = ((at + step) % n + n) % n;
    m_prizeId = list[next].id;
    setCount(m_count);
}

void PeopleChoice::choosePrize(int id)
{
    const QList<OperatorDesk::PrizeLeft> list = givable();
    if (std::any_of(list.begin(), list.end(), [id](const auto &prize) { return prize.id == id; })) {
        m_prizeId = id;
        setCount(m_count);
    }
}

void PeopleChoice::setCount(int count)
{
    // max(1, …) keeps the upper bound at least the lower one, so with no prize the count stays 1.
    m_count = std::clamp(count, 1, std::max(1, maxCount()));
}

std::optional<OperatorDesk::PrizeLeft> PeopleChoice::prize() const
{
    for (const OperatorDesk::PrizeLeft &prize : givable()) {
        if (prize.id == m_prizeId)
            return prize;
    }
    return std::nullopt;
}

int PeopleChoice::maxCount() const
{
    const auto chosen = prize();
    // maxWinners caps the count: 80 places left allow 50.
    return chosen ? std::min(chosen->places, maxWinners) : 0;
}

QString PeopleChoice::caption() const
{
    const auto chosen = prize();
    return chosen ? QStringLiteral("%1 × %2").arg(chosen->name).arg(m_count) : QString();
}
