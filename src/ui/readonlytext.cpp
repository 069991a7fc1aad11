/*
 * A read-only text interface: reading goes through shownText(), cut to the asked range, while
 * character geometry, cursor and selections are reported as none and every change request is
 * ignored.
 */
#include "ui/readonlytext.h"

#include <QRect>

QString ReadOnlyText::text(int startOffset, int endOffset) const
{
    const QString all = shownText();
    const int size = int(all.size());
    // An end of -1 means the end of the text.
    const int start = qBound(0, startOffset, size);
    // An end before the start is raised to the start: text "12345" with offsets (3,1) gives start
    // 3, end 3 and "".
    const int end = endOffset < 0 ? size : qBound(start, endOffset, size);
    return all.mid(start, end - start);
}

int ReadOnlyText::characterCount() const
{
    return int(shownText().size());
}

QRect ReadOnlyText::characterRect(int) const
{
    return {};
}

int ReadOnlyText::offsetAtPoint(const QPoint &) const
{
    return -1;
}

// The whole text is reported as one run without attributes.
QString ReadOnlyText::attributes(int, int *startOffset, int *endOffset) const
{
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void ReadOnlyText::scrollToSubstring(int, int) {}

int ReadOnlyText::cursorPosition() const
{
    return 0;
}

void ReadOnlyText::setCursorPosition(int) {}

int ReadOnlyText::selectionCount() const
{
    return 0;
}

void ReadOnlyText::selection(int, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
}

void ReadOnlyText::addSelection(int, int) {}

void ReadOnlyText::removeSelection(int) {}

void ReadOnlyText::setSelection(int, int, int) {}
