/*
 * Picks a Simplified Chinese font family once per process and builds antialiased fonts in it at
 * whole pixel sizes.
 */
#include "ui/uifont.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace
{

QString findCjkFamily()
{
    const QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    // Tried in this order before any other family that has the script.
    static const char *const preferred[] = {"Microsoft YaHei", "PingFang SC", "Noto Sans CJK SC",
                                            "Source Han Sans SC", "WenQuanYi Micro Hei"};
    for (const char *name : preferred) {
        if (families.contains(QLatin1String(name), Qt::CaseInsensitive))
            return QLatin1String(name);
    }
    // Proportional faces read better than the fixed-width ones.
    for (const QString &family : families) {
        // Families whose name contains "Mono" are skipped as well.
        if (!QFontDatabase::isFixedPitch(family) && !family.contains(QLatin1String("Mono")))
            return family;
    }
    // Reached when every family is fixed-pitch or named with "Mono": then the first of them; with
    // none at all, the application font's family.
    return families.isEmpty() ? QGuiApplication::font().family() : families.first();
}

} // namespace

QString cjkFontFamily()
{
    // Worked out on the first call only; fonts installed afterwards are not seen.
    static const QString family = findCjkFamily();
    return family;
}

QFont uiFont(qreal pixelSize, QFont::Weight weight)
{
    QFont font(cjkFontFamily());
    // Rounded because pixel sizes are whole: 13.6 becomes 14.
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(weight);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
