#pragma once

class QTranslator;

// The English translation of the program's own texts, built into the program.
namespace EnglishTexts
{

// False when it is missing or holds no text: Chinese stays, rather than a window half in one
// language and half in the other.
bool load(QTranslator &translator);

} // namespace EnglishTexts
