/*
 * Styles a caption and the entry under it in the stage's colours, centred and large. Each sheet is
 * scoped by the widget's object name, so it must be set before this call and children are not
 * restyled.
 */
#include "stage/stageentrylook.h"

#include <QLabel>
#include <QLineEdit>

namespace StageEntryLook
{

void apply(QLineEdit *entry, QLabel *caption)
{
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(
        QStringLiteral("QLabel#%1 { font-size: 20px; color: #FFF3C8; background: #8B1A1A;"
                       " border-radius: 8px; padding: 4px 12px; }")
            .arg(caption->objectName()));
    entry->setAlignment(Qt::AlignCenter);
    entry->setStyleSheet(
        QStringLiteral("QLineEdit#%1 { font-size: 30px; padding: 4px 16px; color: #8B1A1A;"
                       " background: #FFF8EC; border: 3px solid #E0B040; border-radius: 12px; }")
            .arg(entry->objectName()));
}

} // namespace StageEntryLook
