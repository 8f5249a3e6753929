#pragma once

#include <memory>

class TCardModelInfoHandler;
class TLanguageHandler;
class TQtTranslations;
class TSystemConfigHandler;

// The process-wide language handler, system configuration and card-model table of one run
// of the editor, made in that order (each later one reads the earlier ones) and made the
// global instances while this lives, with Qt's own texts in the chosen language. The
// program's entry makes them before the main window and hands them to it; they outlive it.
class TEditorSingletons
{
public:
    TEditorSingletons();
    ~TEditorSingletons();
    TEditorSingletons(const TEditorSingletons &) = delete;
    TEditorSingletons &operator=(const TEditorSingletons &) = delete;

    // Reads the configuration and the card-model table. False, after the warning that says
    // which failed, when the editor cannot start.
    bool Start();

    TLanguageHandler &Language() { return *m_language; }
    TSystemConfigHandler &Config() { return *m_config; }
    TCardModelInfoHandler &CardModels() { return *m_cardModels; }
    TQtTranslations &QtTranslations() { return *m_qtTranslations; }

private:
    std::unique_ptr<TLanguageHandler> m_language;
    std::unique_ptr<TQtTranslations> m_qtTranslations;
    std::unique_ptr<TSystemConfigHandler> m_config;
    std::unique_ptr<TCardModelInfoHandler> m_cardModels;
};
