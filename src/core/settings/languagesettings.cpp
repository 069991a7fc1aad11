/*
 * Reads and writes the interface language in an INI file, under "interface/language" as "zh" or
 * "en", and names the translations to load for it. A missing stored value, or any other one, falls
 * back to the system locale name.
 */
#include "core/settings/languagesettings.h"

#include <QSettings>

namespace LanguageSettings
{

namespace
{

const QString languageKey = QStringLiteral("interface/language");
const QString chineseValue = QStringLiteral("zh");
const QString englishValue = QStringLiteral("en");

} // namespace

Language forLocale(const QString &localeName)
{
    // Lowercased first, so "zh_CN" and "ZH-Hans" both match. "zho" does not, since only "zh" alone
    // or followed by "_" or "-" counts.
    const QString name = localeName.trimmed().toLower();
    const bool chinese = name == QLatin1String("zh") || name.startsWith(QLatin1String("zh_")) ||
                         name.startsWith(QLatin1String("zh-"));
    return chinese ? Language::Chinese : Language::English;
}

Language read(const QString &file, const QString &systemLocaleName)
{
    const QString stored = QSettings(file, QSettings::IniFormat).value(languageKey).toString();
    if (stored == chineseValue)
        return Language::Chinese;
    if (stored == englishValue)
        return Language::English;
    return forLocale(systemLocaleName);
}

bool write(Language language, const QString &file)
{
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(languageKey, language == Language::Chinese ? chineseValue : englishValue);
    // sync() writes now, so status() reports a failed write here instead of later.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString translationFile(Language language)
{
    return language == Language::English ? QStringLiteral(":/i18n/tamsu_en.qm") : QString();
}

QString qtTranslation(Language language)
{
    return language == Language::English ? QString() : QStringLiteral("qtbase_zh_CN");
}

} // namespace LanguageSettings
