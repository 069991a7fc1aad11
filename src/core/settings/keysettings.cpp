/*
 * Builds the key lists the key dialog shows and maps a stored start or stop position back to a key
 * name. The start and stop list and startStopKeyName both read one table, so they agree on
 * positions. The clear list is built on its own.
 */
#include "core/settings/keysettings.h"

#include <iterator>

#include <QCoreApplication>

namespace KeySettings
{

namespace
{

struct KeyName {
    const char *name;
    const char *hint; // shown in the list after the name; none for "无"
};

const KeyName startStopKeys[] = {{QT_TRANSLATE_NOOP("KeySettings", "无"), nullptr},
                                 {QT_TRANSLATE_NOOP("KeySettings", "回车键"), "Enter"},
                                 {QT_TRANSLATE_NOOP("KeySettings", "空格键"), "Space"},
                                 {QT_TRANSLATE_NOOP("KeySettings", "翻页键"), "PageDown"}};

} // namespace

QStringList startStopKeyNames()
{
    QStringList names;
    for (const KeyName &k : startStopKeys) {
        QString shown = QCoreApplication::translate("KeySettings", k.name);
        // The "无" entry has no hint, so it shows without parentheses; the others show the
        // translated name followed by "(Enter)" and the like.
        if (k.hint)
            shown += QStringLiteral("(%1)").arg(QLatin1String(k.hint));
        names << shown;
    }
    return names;
}

QStringList clearKeyNames()
{
    return {QCoreApplication::translate("KeySettings", "无"),
            QCoreApplication::translate("KeySettings", "Delete键"),
            QCoreApplication::translate("KeySettings", "Ctrl键")};
}

QString startStopKeyName(qint64 stored)
{
    const qint64 count = qint64(std::size(startStopKeys));
    if (stored <= 0 || stored >= count)
        return {};
    // Gives the table's untranslated source name, without the hint; position 0 gives empty, like a
    // value outside the table.
    return QString::fromUtf8(startStopKeys[stored].name);
}

int shownPosition(qint64 stored, int listSize)
{
    return stored >= 0 && stored < listSize ? int(stored) : 0;
}

} // namespace KeySettings
