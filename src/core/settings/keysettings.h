#pragma once

#include <QString>
#include <QStringList>

// The lists the key dialog offers; BasicSet stores the chosen keys as positions in them.
namespace KeySettings
{

// 0 none, 1 Enter, 2 Space, 3 Page Down (what presenter clickers send).
QStringList startStopKeyNames();
// 0 none, 1 Delete, 2 Ctrl.
QStringList clearKeyNames();

// The start or stop key stored as `stored` by its name in the list without the English hint
// ("回车键"), as a text for the audience says it; empty for none or a value outside the list.
QString startStopKeyName(qint64 stored);

// The list position a stored value shows as: a value outside the list shows as "无".
int shownPosition(qint64 stored, int listSize);

} // namespace KeySettings
