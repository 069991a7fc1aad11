/*
 * Lists the Simplified Chinese font families and puts a stored font name in front when it is not
 * installed.
 */
#include "core/design/fontlist.h"

#include <QFontDatabase>

QStringList chineseFontFamilies()
{
    QStringList families;
    for (const QString &family : QFontDatabase::families(QFontDatabase::SimplifiedChinese)) {
        // Skips "@" variants and any family that is already listed.
        if (!family.contains(QLatin1Char('@')) && !families.contains(family))
            families << family;
    }
    return families;
}

QStringList fontChoicesFor(const QStringList &families, const QString &stored)
{
    if (stored.trimmed().isEmpty() || families.contains(stored))
        return families;
    return QStringList{stored} + families;
}
