#pragma once

#include <QString>
#include <QVariant>

class DesignDocument;

// The property panels' edits of one element, each one step that puts the whole row back on
// undo. Nothing happens when the element has no row or the value would not change it; reading
// the row throws DbError.
namespace PropertySteps
{

enum class Field {
    X,
    Y,
    W,
    H,
    Alpha,
    BgAlpha,
    BorderNum,
    FontSize,
    Direction,
    Speed,
    FontName,
    FontColor,
    BgColor,
    BorderType,
    Bold,
    Italic,
    Underline
};

// Numbers are clamped to 16-bit integers; the colour fields take "0xRRGGBB" text or a QColor;
// border type "box"/"round"; bold/italic/underline a bool or "true"/"false". A value of any
// other form is ignored. A non-zero `mergeKey` merges repeated edits of the field into one step.
void set(DesignDocument &doc, const QString &name, Field field, const QVariant &value,
         int mergeKey = 0);
// A text's content as stored: "|" becomes "ｌ"; a scrolling text loses its line breaks first.
QString storedText(const QString &text, bool scrolling);
// Stores a text's content as storedText() gives it. Consecutive edits of one element's text
// are one step.
void setText(DesignDocument &doc, const QString &name, const QString &text, bool scrolling);
// A picture's reflection: on doubles its height, off halves it.
void setReflection(DesignDocument &doc, const QString &name, bool on);
// Whether the element is drawn (not for the prize box); the canvas shows a hidden one dimmed.
void setVisible(DesignDocument &doc, const QString &name, bool visible);

} // namespace PropertySteps
