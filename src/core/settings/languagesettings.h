#pragma once

#include <QString>

// The language of the program's own windows and messages, kept per user beside the store
// choice. What the audience sees comes from the design, whatever this says.
namespace LanguageSettings
{

enum class Language { Chinese, English };

// At first start: Chinese for a Chinese system ("zh_CN", "zh_TW", "zh-Hans-CN"), else English.
Language forLocale(const QString &localeName);
// The stored choice; the system's language when none is stored or it is not one of ours.
Language read(const QString &file, const QString &systemLocaleName);
// False when the file could not be written.
bool write(Language language, const QString &file);

// The translation file built into the program for the language; "" for Chinese, the
// sources' own language.
QString translationFile(Language language);
// Qt's own translation of its standard dialogs and buttons for the language.
QString qtTranslation(Language language);

} // namespace LanguageSettings
