/*
 * Decides how much of a participant code the stage shows: a mobile number keeps fixed digits, a
 * short code stays whole, and a longer code is cut into reader-visible characters and keeps a few
 * at each end around stars.
 */
#include "core/people/codemask.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace
{

constexpr qsizetype shownWhole = 6;
constexpr qsizetype endLimit = 2;
constexpr qsizetype starLimit = 4;

bool isMobileNumber(const QString &code)
{
    // Counts UTF-16 units and ASCII digits only, so full-width digits or inner spaces make it a
    // plain code.
    if (code.size() != 11 || code.front() != QLatin1Char('1'))
        return false;
    return std::all_of(code.begin(), code.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The code cut where a reader sees one character end, so no surrogate pair or accent is split.
QStringList characters(const QString &code)
{
    QStringList parts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, code);
    qsizetype start = 0;
    // Each boundary after position 0 ends one character; an empty code yields none.
    while (finder.toNextBoundary() != -1) {
        parts.append(code.mid(start, finder.position() - start));
        start = finder.position();
    }
    return parts;
}

} // namespace

QString maskCode(const QString &code)
{
    const QString trimmed = code.trimmed();
    if (isMobileNumber(trimmed))
        return trimmed.left(3) + QStringLiteral("****") + trimmed.right(4);
    const QStringList parts = characters(trimmed);
    const qsizetype n = parts.size();
    if (n <= shownWhole)
        return trimmed;
    // For every code longer than 6, end is 1 or 2 and n - 2*end is at least 5 or 4, so stars is
    // always 4: ABCDEFGH has n = 8, end = min(2, 2) = 2, giving AB****GH.
    const qsizetype end = std::min(endLimit, n / 4);
    const qsizetype stars = std::min(starLimit, n - 2 * end);
    return parts.mid(0, end).join(QString()) + QString(stars, QLatin1Char('*')) +
           parts.mid(n - end).join(QString());
}
