#include "uCompanionLanguage.h"

TCompanionLanguage::TCompanionLanguage(TLanguageSettings settings) : m_handler(std::move(settings))
{
    TLanguageHandler::SetGlobal(&m_handler);
    m_qt.Use(m_handler.GetLanguageCode());
}

TCompanionLanguage::~TCompanionLanguage()
{
    if (TLanguageHandler::Global() == &m_handler)
        TLanguageHandler::SetGlobal(nullptr);
}

void TCompanionLanguage::Select(int index)
{
    m_handler.SelectLanguage(index);
    m_qt.Use(m_handler.GetLanguageCode());
}
