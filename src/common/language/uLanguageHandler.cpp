/*
 * Looks up texts by section and key in a snapshot of the selected language file, and decides which
 * file that is. The constructor's order matters: it reads the language list and the stored index,
 * puts the automatic choice into entry 0, then calls SelectLanguage, which loads the document and
 * publishes a new snapshot. Lookups reach the document through State() and Document() and fall
 * back on the caller's text. The names and files lists run in parallel, and an index into them is
 * what gets stored as the user's choice. m_lock guards the snapshot pointer, both lists and the
 * folder.
 */
#include "language/uLanguageHandler.h"

#include "config/uAppPaths.h"
#include "language/uFormTranslator.h"
#include "config/uIniFile.h"
#include "uLogHandler.h"
#include "language/uMessageBoxes.h"
#include "language/uTextFormatter.h"
#include "uPlatformTexts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QMutexLocker>

#include <atomic>
#include <cmath>

namespace {

// Not owned. Whoever sets a handler must set null here before destroying it.
std::atomic<TLanguageHandler *> globalHandler{nullptr};

QString GlobalMessage(const QString &key, const QString &builtIn, const QVariantList &values)
{
    // Loaded once into a local, so a SetGlobal(nullptr) between the test and the call cannot turn
    // it into a null call.
    const TLanguageHandler *language = globalHandler.load();
    return language ? language->FormatMessage(key, builtIn, values) : TTextFormatter::FormatOr(builtIn, builtIn, values);
}

const QString kMessages = QStringLiteral("Messages");
const QString kLanguagesIni = QStringLiteral("Languages.ini");
const QString kCodesIni = QStringLiteral("LanguageCodes.ini");
constexpr int kChineseFontSize = 11;

// A language list entry names a file inside the languages folder; anything that would
// lead out of it is not a language file.
bool IsPlainFileName(const QString &name)
{
    // "en.xml" passes; "../en.xml" and "sub\en.xml" are refused for their separators.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QStringLiteral("..") && name != QStringLiteral(".");
}

// Windows reports a font's height as a negative pixel height; points at 96 dots per inch.
int PixelsToPoints(int pixels)
{
    // -16 gives 16 * 72 / 96 = 12 and -15 gives 11.25, rounded to 11. A height of 0 would give 0,
    // which qMax raises to 1 because a point size must be positive.
    return qMax(1, int(std::lround(std::abs(pixels) * 72.0 / 96.0)));
}

QFont CaptionFont()
{
    if (!QGuiApplication::instance())
        return QFont();
    return QFontDatabase::systemFont(QFontDatabase::TitleFont);
}

} // namespace

TLanguageSettings TLanguageSettings::Defaults()
{
    TLanguageSettings s;
    s.userFolder = AppPaths::LanguageFolder();
    // The order of the data folders is kept, since the searches below stop at the first folder
    // that matches.
    for (const QString &folder : AppPaths::DataFolders())
        s.shippedFolders << folder + QStringLiteral("/Languages");
    return s;
}

TLanguageHandler::TLanguageHandler(TLanguageSettings settings)
    : m_settings(std::move(settings)), m_state(std::make_shared<TState>())
{
    // Must come first: the index below is checked against this list, and AutomaticFile searches
    // it.
    LoadLanguageList();
    int index = ReadSelectedIndex();
    if (index < 0 || index >= LanguageFiles().size())
        index = 0;
    // Worked out before the lock is taken, because AutomaticFile calls LanguageFiles(), which
    // takes the same non-recursive mutex.
    const QString automatic = AutomaticFile();
    {
        QMutexLocker lock(&m_lock);
        m_files[0] = automatic;
    }
    // The fresh state has index -1, so even index 0 counts as a change here and its file is
    // loaded.
    SelectLanguage(index);
}

TLanguageHandler *TLanguageHandler::Global()
{
    return globalHandler.load();
}

// Null is allowed: the lookup stays installed, and GlobalMessage then formats the built-in text.
void TLanguageHandler::SetGlobal(TLanguageHandler *handler)
{
    globalHandler.store(handler);
    // The layer below (office conversions) shows texts of its own from the same files.
    TPlatformTexts::SetLookup(&GlobalMessage);
}

std::shared_ptr<const TLanguageHandler::TState> TLanguageHandler::State() const
{
    QMutexLocker lock(&m_lock);
    // The returned copy of the pointer keeps this snapshot alive after the lock is released, even
    // if SelectLanguage replaces it meanwhile.
    return m_state;
}

std::shared_ptr<const TLanguageDocument> TLanguageHandler::Document() const
{
    return State()->document;
}

QString TLanguageHandler::TrimText(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    // Unlike QString::trimmed, this leaves blanks above 0x20 alone, such as the no-break space and
    // the ideographic space.
    while (from < to && text.at(from).unicode() <= 0x20)
        ++from;
    while (to > from && text.at(to - 1).unicode() <= 0x20)
        --to;
    return text.mid(from, to - from);
}

QString TLanguageHandler::ColorListDefault()
{
    return QStringLiteral("{'单基色','双基色','全彩色'}");
}

QString TLanguageHandler::GreyLevelListDefault()
{
    return QStringLiteral("{'无灰度','32级灰度','256级灰度'}");
}

QStringList TLanguageHandler::ParseListText(const QString &listText)
{
    QStringList list;
    if (!listText.contains(QLatin1Char('{')) || !listText.contains(QLatin1Char('}')))
        return list;
    // The first and last characters are cut by position, so the braces must stand at the very
    // ends. Quotes do not protect a comma: {'a,b'} gives "a" and "b".
    const QStringList parts = listText.mid(1, listText.size() - 2).split(QLatin1Char(','));
    for (QString part : parts) {
        if (part.startsWith(QLatin1Char('\'')))
            part.remove(0, 1);
        if (part.endsWith(QLatin1Char('\'')))
            part.chop(1);
        if (!part.isEmpty())
            list.append(part);
    }
    return list;
}

// ---- lookups

TLanguageElement TLanguageHandler::GetNode(const QString &section, const QString &key) const
{
    auto doc = Document();
    if (!doc)
        return {};
    const TLanguageNode *node = doc->Find(section, key);
    // The node points into doc, so the element takes over this same pointer. A second call of
    // Document() might return another file.
    return node ? TLanguageElement(std::move(doc), node) : TLanguageElement();
}

QString TLanguageHandler::GetText(const QString &section, const QString &key,
                                  const QString &def) const
{
    const auto doc = Document();
    if (!doc || doc->Root().children.empty())
        return def;
    const TLanguageNode *node = doc->Find(section, key);
    if (!node)
        return def;
    // An entry that exists overrides def even when it is empty. One with child elements also gives
    // an empty string, as its text is not kept.
    return node->textOnly ? node->text : QString();
}

QString TLanguageHandler::GetMessage(const QString &key, const QString &def) const
{
    return TrimText(GetText(kMessages, key, def));
}

QString TLanguageHandler::GetFormMessage(const QString &className, const QString &key,
                                         const QString &def) const
{
    return TrimText(GetText(className, key, def));
}

QString TLanguageHandler::GetFormMessage(const QObject *object, const QString &key,
                                         const QString &def) const
{
    // The class name of the object's meta-object is the section name, so renaming a form class
    // cuts it off from its entries in the language files.
    return GetFormMessage(QString::fromLatin1(object->metaObject()->className()), key, def);
}

QString TLanguageHandler::FormatMessage(const QString &key, const QString &def,
                                        const QVariantList &args) const
{
    const QString text = GetMessage(key, def);
    // A blank entry gives def as it stands, without args filled in. FormatOr also receives def,
    // next to the text from the file.
    return text.isEmpty() ? def : TTextFormatter::FormatOr(text, def, args);
}

QString TLanguageHandler::FormatFormMessage(const QString &className, const QString &key,
                                            const QString &def, const QVariantList &args) const
{
    // Not trimmed, unlike FormatMessage, so blanks at the ends of a form's entry survive.
    const QString text = GetText(className, key, def);
    return text.isEmpty() ? def : TTextFormatter::FormatOr(text, def, args);
}

QString TLanguageHandler::GetFormCaption(const QObject *form, const QString &def) const
{
    return GetText(QString::fromLatin1(form->metaObject()->className()),
                   QStringLiteral("Caption"), def);
}

int TLanguageHandler::GetTextList(const QString &section, const QString &key,
                                  const QString &defaultList, QStringList &list) const
{
    list.clear();
    // An element that is found wins even without children; the list is then empty and the default
    // is not used. Empty children keep their place, so positions in the file match the indexes
    // used by callers.
    if (const TLanguageElement element = GetNode(section, key)) {
        for (const TLanguageNode &child : element->children)
            list.append(child.AllText());
        return int(list.size());
    }
    list = ParseListText(defaultList);
    return int(list.size());
}

void TLanguageHandler::GetColorModeNames(QStringList &list) const
{
    GetTextList(kMessages, QStringLiteral("Comm.ColorList"), ColorListDefault(), list);
}

QString TLanguageHandler::GetColorModeName(int index) const
{
    QStringList names;
    GetColorModeNames(names);
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

QString TLanguageHandler::GetGreyModeName(int index) const
{
    QStringList names;
    GetTextList(kMessages, QStringLiteral("Comm.GreyLevelList"), GreyLevelListDefault(), names);
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

QString TLanguageHandler::GetProtocolTypeName(int protocolType) const
{
    switch (protocolType) {
    case 0:
        return GetMessage(QStringLiteral("Comm.ProtocolSerialPort"), QStringLiteral("串口"));
    case 1:
        return GetMessage(QStringLiteral("Comm.ProtocolNet"), QStringLiteral("网口"));
    case 2:
        return GetMessage(QStringLiteral("Comm.ProtocolDirectNet"), QStringLiteral("网口直连"));
    case 3:
        return GetMessage(QStringLiteral("Comm.ProtocolGprs"), QStringLiteral("GPRS"));
    default:
        return GetMessage(QStringLiteral("Comm.ProtocolUnknown"), QStringLiteral("未知"));
    }
}

QString TLanguageHandler::GetDefaultFontName() const
{
    QString name = GetText(kMessages, QStringLiteral("Comm.DefaultFontName"), QString());
    // The font named in the language file comes first. Without one, the system locale decides, not
    // the selected language.
    if (!name.isEmpty())
        return name;
    if (IsSimplifiedChinese() || IsTraditionalChinese())
        return QStringLiteral("宋体");
    return CaptionFont().family();
}

int TLanguageHandler::GetDefaultFontSize() const
{
    const QString text = GetText(kMessages, QStringLiteral("Comm.DefaultFontSize"), QString());
    if (!text.isEmpty()) {
        bool ok = false;
        const int size = text.trimmed().toInt(&ok);
        // "9" gives 9 and "-16" gives 12, while "0" or text that is no number gives the fixed
        // size.
        if (!ok || size == 0)
            return kChineseFontSize;
        return size < 0 ? PixelsToPoints(size) : size;
    }
    if (IsSimplifiedChinese() || IsTraditionalChinese())
        return kChineseFontSize;
    const QFont caption = CaptionFont();
    if (caption.pointSize() > 0)
        return caption.pointSize();
    // A QFont set in pixels reports a point size of -1, so its pixel size is converted instead.
    return caption.pixelSize() > 0 ? PixelsToPoints(caption.pixelSize()) : kChineseFontSize;
}

QString TLanguageHandler::GetLanguageCode() const
{
    const int index = SelectedIndex();
    const QStringList files = LanguageFiles();
    // The index and the list are read under separate locks, so the index is checked against the
    // list actually at hand.
    if (index < 0 || index >= files.size() || files.at(index).isEmpty())
        return QString();
    // Cut at the first dot: "zh-CN.xml" gives "zh-CN". FindLanguageFile relies on the same naming.
    return QFileInfo(files.at(index)).fileName().section(QLatin1Char('.'), 0, 0);
}

QString TLanguageHandler::LocaleName() const
{
    return m_settings.systemLocale.isEmpty() ? QLocale::system().name() : m_settings.systemLocale;
}

bool TLanguageHandler::IsSimplifiedChinese() const
{
    const QLocale locale(LocaleName());
    // QLocale supplies the script when the name has only a territory: "zh_CN" is simplified Han,
    // "zh_TW" traditional.
    return locale.language() == QLocale::Chinese
           && locale.script() == QLocale::SimplifiedHanScript;
}

bool TLanguageHandler::IsTraditionalChinese() const
{
    const QLocale locale(LocaleName());
    return locale.language() == QLocale::Chinese
           && locale.script() == QLocale::TraditionalHanScript;
}

// ---- language choice

QString TLanguageHandler::FindIni(const QString &fileName) const
{
    QString user = m_settings.userFolder + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(user))
        return user;
    for (const QString &folder : m_settings.shippedFolders) {
        QString path = folder + QLatin1Char('/') + fileName;
        if (QFileInfo::exists(path))
            return path;
    }
    // With no file anywhere, the user path is returned, so callers get a path that may not exist.
    return user;
}

QString TLanguageHandler::GetLanguagesFolder() const
{
    QMutexLocker lock(&m_lock);
    return m_folder;
}

QString TLanguageHandler::GetLanguagesIniFile() const
{
    return m_settings.userFolder + QLatin1Char('/') + kLanguagesIni;
}

QString TLanguageHandler::GetLanguageCodesFile() const
{
    return FindIni(kCodesIni);
}

int TLanguageHandler::LoadLanguageList()
{
    // The user's own list wins; otherwise the first shipped list.
    QString folder = m_settings.userFolder;
    // The test is for the section, not the file: SelectLanguage writes the choice into the user's
    // Languages.ini, which may therefore exist without defining any languages.
    if (!TIniFile(GetLanguagesIniFile()).SectionExists(QStringLiteral("Defines"))) {
        for (const QString &shipped : m_settings.shippedFolders) {
            if (TIniFile(shipped + QLatin1Char('/') + kLanguagesIni)
                    .SectionExists(QStringLiteral("Defines"))) {
                folder = shipped;
                break;
            }
        }
    }
    const TIniFile ini(folder + QLatin1Char('/') + kLanguagesIni);
    // Entry 0 stands for the automatic choice and "0" only holds its place. Real languages start
    // at index 1.
    QStringList names{QStringLiteral("0")};
    QStringList files{QStringLiteral("0")};
    for (const auto &entry : ini.ReadSectionValues(QStringLiteral("Defines"))) {
        const QString path = folder + QLatin1Char('/') + entry.second;
        // Skipped entries take no index. If the second of three files is missing, the third gets
        // index 2, so a stored index depends on which files are present.
        if (!IsPlainFileName(entry.second) || !QFileInfo(path).isFile())
            continue;
        names.append(entry.first);
        files.append(path);
    }
    // The disk is read before the lock is taken, and all three members change under one lock, so
    // names and files stay in step.
    QMutexLocker lock(&m_lock);
    m_folder = folder;
    m_names = names;
    m_files = files;
    return int(m_names.size());
}

int TLanguageHandler::ReadSelectedIndex() const
{
    return TIniFile(GetLanguagesIniFile())
        .ReadInteger(QStringLiteral("Selected"), QStringLiteral("Index"), 0);
}

QString TLanguageHandler::FindLanguageFile(const QString &code) const
{
    const QStringList files = LanguageFiles();
    // The dot keeps "en" from matching "en-GB.xml".
    const QString prefix = code + QLatin1Char('.');
    // Starts at 1 because entry 0 is the one this search is used to fill.
    for (qsizetype i = 1; i < files.size(); ++i) {
        if (QFileInfo(files.at(i)).fileName().startsWith(prefix))
            return files.at(i);
    }
    return QString();
}

QString TLanguageHandler::AutomaticFile() const
{
    const TIniFile codes(GetLanguageCodesFile());
    const QString locale = LocaleName();
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    const QString section = QStringLiteral("Codes");
    // For "en_GB" the keys tried are "en_GB", then "en"; with neither present the code is zh-CN.
    QString code = codes.ReadString(section, locale, QString());
    if (code.isEmpty())
        code = codes.ReadString(section, language, QStringLiteral("zh-CN"));

    QString found = FindLanguageFile(code);
    if (found.isEmpty()) {
        // The code has no file, so a wider one is tried: "fr-CA" becomes "fr", while a "zh-" code
        // is replaced by one of two chosen by the locale's script.
        if (code.contains(QStringLiteral("zh-")))
            code = IsSimplifiedChinese() ? QStringLiteral("zh-CN") : QStringLiteral("zh-Hant");
        else if (code.contains(QLatin1Char('-')))
            code = code.section(QLatin1Char('-'), 0, 0);
        found = FindLanguageFile(code);
    }
    if (found.isEmpty())
        found = FindLanguageFile(QStringLiteral("en"));
    // The last resort is the first listed language. The result stays empty when the list holds
    // nothing beyond entry 0.
    if (found.isEmpty()) {
        const QStringList files = LanguageFiles();
        if (files.size() > 1)
            found = files.at(1);
    }
    return found;
}

void TLanguageHandler::SelectLanguage(int index)
{
    const auto old = State();
    const QStringList files = LanguageFiles();
    // Readers may hold the old state, so a copy is changed and then swapped in. The flag is
    // cleared even when the index is refused or already selected.
    auto next = std::make_shared<TState>(*old);
    next->languageChanged = false;
    if (index == old->selectedIndex || index < 0 || index >= files.size()) {
        QMutexLocker lock(&m_lock);
        m_state = next;
        return;
    }
    const QString &path = files.at(index);
    // Two indexes can name one file, as entry 0 and that language's own entry do. The loaded
    // document is then kept and only the index changes.
    const bool fileChange = old->selectedIndex < 0 || old->selectedIndex >= files.size()
                            || files.at(old->selectedIndex) != path;
    if (fileChange) {
        // Dropped before loading, so a file that is missing or fails to parse leaves no document
        // and lookups give the built-in texts. The index is still selected and saved.
        next->document.reset();
        next->currentFile = path;
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            QString error;
            next->document = TLanguageDocument::Load(path, &error);
            if (!next->document)
                ShowWarning(m_warningOwner.data(), error, QFileInfo(path).fileName());
        }
    }
    next->selectedIndex = index;
    next->languageChanged = fileChange;
    {
        // Held just for the swap. Loading and the warning box come earlier, without the lock, so
        // lookups made meanwhile still get the old state.
        QMutexLocker lock(&m_lock);
        m_state = next;
    }
    TIniFile ini(GetLanguagesIniFile());
    ini.WriteInteger(QStringLiteral("Selected"), QStringLiteral("Index"), index);
    QString error;
    // A failed save is only logged; the choice stays in force for this run.
    if (!ini.Save(&error))
        TLogHandler::Log(QStringLiteral("Languages.ini: ") + error);
}

void TLanguageHandler::SetWarningOwner(QObject *owner)
{
    // The QPointer turns null when the owner is destroyed, so a later warning is not given a
    // dangling pointer.
    m_warningOwner = owner;
}

QStringList TLanguageHandler::LanguageNames() const
{
    QMutexLocker lock(&m_lock);
    return m_names;
}

QStringList TLanguageHandler::LanguageFiles() const
{
    QMutexLocker lock(&m_lock);
    return m_files;
}

bool TLanguageHandler::LanguageChanged() const
{
    // Tells of the latest SelectLanguage call, and is true for a change of file even if the new
    // one failed to load.
    return State()->languageChanged;
}

QString TLanguageHandler::CurrentFile() const
{
    return State()->currentFile;
}

int TLanguageHandler::SelectedIndex() const
{
    return State()->selectedIndex;
}

// ---- form translation

bool TLanguageHandler::TranslateForm(QObject *form) const
{
    // The translator is given one snapshot, which is null when no language file is loaded.
    return TFormTranslator(Document()).TranslateForm(form);
}

bool TLanguageHandler::TranslateChildren(QObject *frame) const
{
    return TFormTranslator(Document()).TranslateChildren(frame);
}

bool TLanguageHandler::TranslateComponent(const QString &section, QObject *component) const
{
    return TFormTranslator(Document()).TranslateComponent(section, component);
}
