/*
 * Lists the key names shown for the start/stop and clear settings, and maps a stored key position
 * onto a valid list index.
 */
#include "core/keysettings.h"

namespace KeySettings
{

QStringList startStopKeyNames()
{
    return {QStringLiteral("无"), QStringLiteral("回车键(Enter)"), QStringLiteral("空格键(Space)"),
            QStringLiteral("翻页键(PageDown)")};
}

QStringList clearKeyNames()
{
    return {QStringLiteral("无"), QStringLiteral("Delete键"), QStringLiteral("Ctrl键")};
}

int shownPosition(qint64 stored, int listSize)
{
    return stored >= 0 && stored < listSize ? int(stored) : 0;
}

} // namespace KeySettings
