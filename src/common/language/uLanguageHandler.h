#pragma once

#include "language/uLanguageDocument.h"

#include <QMutex>
#include <QPointer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

// Where the language handler finds its files.
struct TLanguageSettings
{
    // The home root's Languages/: holds the user's choice ("Languages.ini", section
    // "Selected") and may hold a language list and files of the user's own.
    QString userFolder;
    // Folders of the shipped Languages.ini, LanguageCodes.ini and language files, searched
    // in order when the user folder defines no language list.
    QStringList shippedFolders;
    // The system language as a POSIX locale name ("zh_CN", "en_GB"); the running system's
    // when empty. It stands in for the Windows language identifier: "LanguageCodes.ini"
    // maps locale names (section "Codes", key "en_GB" or a bare language "en") to the
    // language code that starts the file names ("en_GB=en-GB").
    QString systemLocale;
    static TLanguageSettings Defaults();
};

// Supplies every text the user sees, from the XML file of the selected language, with the
// caller's built-in text whenever the file, the section or the key is missing.
//
// Safe from any thread: the loaded file is an immutable snapshot that SelectLanguage swaps
// whole under a lock; a lookup takes the snapshot and reads it without holding the lock.
class TLanguageHandler
{
public:
    explicit TLanguageHandler(TLanguageSettings settings = TLanguageSettings::Defaults());
    TLanguageHandler(const TLanguageHandler &) = delete;
    TLanguageHandler &operator=(const TLanguageHandler &) = delete;

    // The instance the main window made; null before and after.
    static TLanguageHandler *Global();
    static void SetGlobal(TLanguageHandler *handler);

    // Lookups.
    QString GetText(const QString &section, const QString &key, const QString &def) const;
    TLanguageElement GetNode(const QString &section, const QString &key) const;
    QString GetMessage(const QString &key, const QString &def) const;
    QString GetFormMessage(const QString &className, const QString &key, const QString &def) const;
    QString GetFormMessage(const QObject *object, const QString &key, const QString &def) const;
    QString FormatMessage(const QString &key, const QString &def, const QVariantList &args) const;
    QString FormatFormMessage(const QString &className, const QString &key, const QString &def,
                              const QVariantList &args) const;
    QString GetFormCaption(const QObject *form, const QString &def) const;
    int GetTextList(const QString &section, const QString &key, const QString &defaultList,
                    QStringList &list) const;
    void GetColorModeNames(QStringList &list) const;
    QString GetColorModeName(int index) const;
    // The name of a grey mode (0 none, 1 32 levels, 2 256 levels) as a setting of a screen.
    QString GetGreyModeName(int index) const;
    QString GetProtocolTypeName(int protocolType) const;
    QString GetDefaultFontName() const;
    // Always a positive point size; a negative size in the file is a pixel height.
    int GetDefaultFontSize() const;
    QString GetLanguageCode() const;
    bool IsSimplifiedChinese() const;
    bool IsTraditionalChinese() const;

    // Language choice. A file that fails to load is reported with a warning box owned by
    // this window (none until the main window sets itself).
    void SetWarningOwner(QObject *owner);
    int LoadLanguageList();
    void SelectLanguage(int index);
    int ReadSelectedIndex() const;
    QString GetLanguagesFolder() const;
    QString GetLanguagesIniFile() const;
    QString GetLanguageCodesFile() const;
    QStringList LanguageNames() const;
    QStringList LanguageFiles() const;
    bool LanguageChanged() const;
    QString CurrentFile() const;
    int SelectedIndex() const;

    // Form translation (interface thread): see uFormTranslator.h.
    bool TranslateForm(QObject *form) const;
    bool TranslateChildren(QObject *frame) const;
    bool TranslateComponent(const QString &section, QObject *component) const;

    // Built-in texts that stand in for missing language entries.
    static QString ColorListDefault();
    static QString GreyLevelListDefault();
    // A built-in list text such as {'a','b'}: outer braces dropped, split at ",", one
    // leading and one trailing "'" dropped from each part, empty parts skipped.
    static QStringList ParseListText(const QString &listText);

    // Drops leading and trailing blanks and control characters.
    static QString TrimText(const QString &text);

private:
    struct TState
    {
        std::shared_ptr<const TLanguageDocument> document;
        QString currentFile;
        int selectedIndex = -1;
        bool languageChanged = false;
    };

    std::shared_ptr<const TState> State() const;
    std::shared_ptr<const TLanguageDocument> Document() const;
    QString AutomaticFile() const;
    QString FindLanguageFile(const QString &code) const;
    QString FindIni(const QString &fileName) const;
    QString LocaleName() const;

    TLanguageSettings m_settings;
    QPointer<QObject> m_warningOwner;
    mutable QMutex m_lock;
    std::shared_ptr<const TState> m_state;
    QStringList m_names;
    QStringList m_files;
    QString m_folder;
};
