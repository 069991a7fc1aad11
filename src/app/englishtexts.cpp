/*
 * Loads the built-in English translation, failing when it won't load or holds nothing.
 */
#include "app/englishtexts.h"

#include "core/settings/languagesettings.h"

#include <QTranslator>

namespace EnglishTexts
{

bool load(QTranslator &translator)
{
    using LanguageSettings::Language;
    return translator.load(LanguageSettings::translationFile(Language::English)) &&
           !translator.isEmpty();
}

} // namespace EnglishTexts
