#pragma once

#include "language/uLanguageHandler.h"
#include "translation/uQtTranslations.h"

// The language of a companion program (the scan-setup wizard, the network tool): the one
// the editor's language menu chose, for the texts the language files hold, and Qt's own
// texts (the buttons of message boxes, socket errors) and locale in that same language.
// It is the global language handler while it lives.
class TCompanionLanguage
{
public:
    explicit TCompanionLanguage(TLanguageSettings settings = TLanguageSettings::Defaults());
    ~TCompanionLanguage();
    TCompanionLanguage(const TCompanionLanguage &) = delete;
    TCompanionLanguage &operator=(const TCompanionLanguage &) = delete;

    TLanguageHandler &Handler() { return m_handler; }
    // Another entry of the language list, as the editor's menu chooses it.
    void Select(int index);

private:
    TLanguageHandler m_handler;
    TQtTranslations m_qt;
};
