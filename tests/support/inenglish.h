#pragma once

#include "app/englishtexts.h"

#include <QCoreApplication>
#include <QTranslator>

// The program's built English translation, installed while the guard lives: windows made
// meanwhile speak English, as they do for an operator who chose it.
class InEnglish
{
public:
    InEnglish()
    {
        m_installed =
            EnglishTexts::load(m_translator) && QCoreApplication::installTranslator(&m_translator);
    }
    ~InEnglish() { QCoreApplication::removeTranslator(&m_translator); }
    InEnglish(const InEnglish &) = delete;
    InEnglish &operator=(const InEnglish &) = delete;

    bool installed() const { return m_installed; }

private:
    QTranslator m_translator;
    bool m_installed = false;
};
