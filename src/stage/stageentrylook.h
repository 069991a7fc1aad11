#pragma once

class QLabel;
class QLineEdit;

// The look of an entry typed over the stage and of its caption: large enough for a stage,
// in the stage's colours rather than the dialogs' skin. Selected by the widgets' object names,
// which are set first.
namespace StageEntryLook
{

inline constexpr int entryHeight = 64;
// Between the caption and the entry below it.
inline constexpr int captionGap = 8;

void apply(QLineEdit *entry, QLabel *caption);

} // namespace StageEntryLook
