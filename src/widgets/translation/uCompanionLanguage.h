#pragma once

#include "translation/uQtTranslations.h"

// The language of a companion program (the scan-setup wizard, the network tool): their
// windows and boxes are written in Simplified Chinese whole and read no language file, so
// that no window of theirs mixes two languages or two scripts. Qt's own texts (the
// buttons of message boxes, socket errors) and the locale are Simplified Chinese too.
class TCompanionLanguage
{
public:
    TCompanionLanguage();
    TCompanionLanguage(const TCompanionLanguage &) = delete;
    TCompanionLanguage &operator=(const TCompanionLanguage &) = delete;

    // The language code of Qt's catalogue the companion programs use.
    static QString Code() { return QStringLiteral("zh-CN"); }

private:
    TQtTranslations m_qt;
};
