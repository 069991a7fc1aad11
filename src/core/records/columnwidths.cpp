#include "core/records/columnwidths.h"

#include <algorithm>

namespace
{

// East Asian wide and full-width blocks, and the emoji shown two cells wide.
bool isWide(char32_t c)
{
    static constexpr struct {
        char32_t first;
        char32_t last;
    } wide[] = {{0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},  {0x3400, 0x4DBF},
                {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},  {0xF900, 0xFAFF},
                {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},  {0x1F300, 0x1F64F},
                {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}};
    return std::any_of(std::begin(wide), std::end(wide),
                       [c](const auto &range) { return c >= range.first && c <= range.last; });
}

// Line breaks and other control characters, and marks that sit on the character before.
bool takesNoRoom(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

} // namespace

int ColumnWidths::textWidth(const QString &text)
{
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (!takesNoRoom(c))
            width += isWide(c) ? 2 : 1;
    }
    return width;
}

void ColumnWidths::add(const QStringList &cells)
{
    if (m_widest.size() < cells.size())
        m_widest.resize(cells.size());
    for (qsizetype column = 0; column < cells.size(); ++column) {
        int &widest = m_widest[column];
        // A cell already past the cap cannot change the column any more.
        if (widest < maximum)
            widest = std::max(widest, textWidth(cells.at(column)));
    }
}

QList<double> ColumnWidths::widths() const
{
    QList<double> result;
    result.reserve(m_widest.size());
    for (int widest : m_widest)
        result << std::clamp(widest + padding, minimum, maximum);
    return result;
}
