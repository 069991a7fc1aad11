#pragma once

#include <QAccessibleTextInterface>

// The text interface of a part that shows text the user cannot edit or select: screen readers
// read it whole or by character, word and line.
class ReadOnlyText : public QAccessibleTextInterface
{
public:
    // The text the part shows now.
    virtual QString shownText() const = 0;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    int selectionCount() const override;
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
};
