/*
 * Creates the objects the editor reaches through global pointers and withdraws those pointers at
 * the end. The constructor makes the language handler, Qt's texts and a configuration that is not
 * yet read; Start reads it and only then creates the card models. Until Start has got that far,
 * CardModels() has no object to refer to.
 */
#include "uEditorSingletons.h"

#include "config/uCardModelInfo.h"
#include "config/uSystemConfigHandler.h"
#include "language/uLanguageHandler.h"
#include "language/uMessageBoxes.h"
#include "translation/uQtTranslations.h"

TEditorSingletons::TEditorSingletons()
{
    m_language = std::make_unique<TLanguageHandler>();
    TLanguageHandler::SetGlobal(m_language.get());
    m_qtTranslations = std::make_unique<TQtTranslations>();
    m_qtTranslations->Use(m_language->GetLanguageCode());
    m_config = std::make_unique<TSystemConfigHandler>();
    TSystemConfigHandler::SetGlobal(m_config.get());
}

TEditorSingletons::~TEditorSingletons()
{
    // A global pointer is cleared only while it still names the instance owned here, so one
    // installed later by other code stays. The members are destroyed after this body, when no
    // global pointer leads to them any more.
    if (m_cardModels && TCardModelInfoHandler::Global() == m_cardModels.get())
        TCardModelInfoHandler::SetGlobal(nullptr);
    if (TSystemConfigHandler::Global() == m_config.get())
        TSystemConfigHandler::SetGlobal(nullptr);
    if (TLanguageHandler::Global() == m_language.get())
        TLanguageHandler::SetGlobal(nullptr);
}

bool TEditorSingletons::Start()
{
    // The warnings carry the main window's caption: they stand for it, which is not made.
    const QString caption =
        m_language->GetText(QStringLiteral("TMainForm"), QStringLiteral("Caption"), QStringLiteral("Pavix图文编辑软件"));
    if (!m_config->Initialize()) {
        ShowWarning(nullptr, m_language->GetMessage(QStringLiteral("Comm.InitFail"), QStringLiteral("初始化失败！")),
                    caption);
        return false;
    }
    m_cardModels = std::make_unique<TCardModelInfoHandler>();
    TCardModelInfoHandler::SetGlobal(m_cardModels.get());
    // An empty model list counts as a failed load. The handler stays installed as the global one
    // even then, until the destructor withdraws it.
    if (m_cardModels->ModelNames().isEmpty()) {
        ShowError(nullptr,
                  m_language->GetFormMessage(QStringLiteral("TMainForm"), QStringLiteral("Messages.LoadSystemConfigFail"),
                                             QStringLiteral("加载系统配置失败！")),
                  caption);
        return false;
    }
    return true;
}
