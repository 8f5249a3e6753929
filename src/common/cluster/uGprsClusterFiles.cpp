/*
 * Keeps the cluster's settings, client settings, cards and groups in XML files of one folder.
 * Loading goes through ReadRoot, whose null element makes the lookups below it come back empty, so
 * a missing or broken file needs no separate handling. Saving edits the document already on disk
 * and writes it back in one last step, so elements it does not set survive; failures are logged
 * and returned as false. Passwords pass through the protector in both directions. The settings
 * have to be loaded before the groups, because the cards take their connection values from them.
 */
#include "cluster/uGprsClusterFiles.h"

#include "cluster/uGprsColonyCardGroupsInfo.h"
#include "cluster/uGprsColonySettingsInfo.h"
#include "uLogHandler.h"
#include "uSecretProtector.h"
#include "config/uXmlHandler.h"

#include <QFileInfo>

namespace {

// Element names shared by the loading and the saving code; after a change here, the elements in
// existing files are no longer found.
const QString kPassword = QStringLiteral("Password");
const QString kClient = QStringLiteral("ColonyClientInfo");
const QString kCards = QStringLiteral("ColonyCardInfos");
const QString kGroups = QStringLiteral("ColonyCardGroupInfos");

void LogFailure(const QString &what, const std::exception &e)
{
    TLogHandler::Log(what + QStringLiteral(": ") + QString::fromStdString(e.what()));
}

// The root element of an existing, well-formed file; a null element (logged when the file
// is there but cannot be read) otherwise.
QDomElement ReadRoot(const QString &path, const QString &what)
{
    if (!QFileInfo::exists(path))
        return QDomElement();
    try {
        return TXmlHandler::LoadFile(path).documentElement();
    } catch (const TXmlFileError &e) {
        LogFailure(what + QStringLiteral(" not read"), e);
        return QDomElement();
    }
}

// Builds a card from its element and appends it to groups.Cards, which then owns it. The returned
// pointer stays valid while the list grows, since the list holds pointers to the cards and not the
// cards themselves.
TColonyCardInfo *ReadCard(const QDomElement &e, const GprsColonySettingsInfo &settings,
                          TGprsColonyCardGroupsInfo &groups)
{
    auto card = std::make_unique<TColonyCardInfo>();
    card->Id = TXmlHandler::GetChildString(e, QStringLiteral("Id"));
    // A missing GroupId has to give -1, as in a new card, because 0 marks a card whose group was
    // deleted.
    card->GroupId = TXmlHandler::GetChildIntDef(e, QStringLiteral("GroupId"), -1);
    card->Name = TXmlHandler::GetChildString(e, QStringLiteral("Name"));
    card->Model = TXmlHandler::GetChildString(e, QStringLiteral("Model"));
    card->Width = TXmlHandler::GetChildInt(e, QStringLiteral("Width"));
    card->Height = TXmlHandler::GetChildInt(e, QStringLiteral("Height"));
    card->ScanSetIndex = TXmlHandler::GetChildInt(e, QStringLiteral("ScanSetIndex"));
    card->CommunicationType = TXmlHandler::GetChildInt(e, QStringLiteral("CommunicationType"));
    card->BrightValue = TXmlHandler::GetChildInt(e, QStringLiteral("BrightValue"));
    card->IsTimingSwitchScreen = TXmlHandler::GetChildInt(e, QStringLiteral("IsTimingSwitchScreen"));
    card->Capcity = TXmlHandler::GetChildInt(e, QStringLiteral("Capcity"));
    card->Selected = TXmlHandler::GetChildBool(e, QStringLiteral("Selected"));
    // The card is reached the way the cluster settings say; only its modem id is its own.
    if (!e.firstChildElement(QStringLiteral("GprsParameter")).isNull()) {
        // Just the presence of the GprsParameter element counts. The address, port, account and
        // password that WriteCard stores in it are not read back; without the element the card
        // keeps the parameters it was constructed with.
        TGprsParameterInfo &p = *card->GprsParameter;
        p.SetModemId(card->Id);
        settings.ApplyTo(p);
    }
    groups.Cards.push_back(std::move(card));
    // The local pointer is empty after the move, so the card is reached through the list.
    return groups.Cards.back().get();
}

// Appends one card to the list element. The element names must match those in ReadCard, including
// the spelling Capcity, or the value is lost at the next load.
void WriteCard(QDomDocument &doc, QDomElement &list, const TColonyCardInfo &card,
               TSecretProtector &protector)
{
    QDomElement e = doc.createElement(QStringLiteral("ColonyCardInfo"));
    list.appendChild(e);
    // The parent is an argument because the same helpers fill both the card element and the nested
    // GprsParameter element.
    const auto text = [&](QDomElement &parent, const char *name, const QString &value) {
        TXmlHandler::AppendChildText(doc, parent, QString::fromLatin1(name), value);
    };
    const auto number = [&](QDomElement &parent, const char *name, std::int32_t value) {
        text(parent, name, QString::number(value));
    };
    text(e, "Id", card.Id);
    number(e, "GroupId", card.GroupId);
    text(e, "Name", card.Name);
    text(e, "Model", card.Model);
    number(e, "Width", card.Width);
    number(e, "Height", card.Height);
    number(e, "ScanSetIndex", card.ScanSetIndex);
    number(e, "CommunicationType", card.CommunicationType);
    number(e, "BrightValue", card.BrightValue);
    number(e, "IsTimingSwitchScreen", card.IsTimingSwitchScreen);
    number(e, "Capcity", card.Capcity);
    text(e, "Selected", TXmlHandler::BoolToStr(card.Selected));
    // Written for every card, so a card that was read without this element has it after the next
    // save and takes the cluster settings from the following load on.
    QDomElement gprs = doc.createElement(QStringLiteral("GprsParameter"));
    e.appendChild(gprs);
    // GprsParameter must not be null here; each card is constructed with one.
    const TGprsParameterInfo &p = *card.GprsParameter;
    text(gprs, "ModemId", p.ModemId());
    text(gprs, "Ip", p.Ip());
    number(gprs, "Port", p.Port());
    text(gprs, "Account", p.Account());
    text(gprs, "Password", protector.Protect(p.Password()));
    text(gprs, "EnableAuth", TXmlHandler::BoolToStr(p.EnableAuth()));
}

// The list element below the root, emptied, or appended when missing.
QDomElement EmptyList(QDomDocument &doc, const QString &name)
{
    QDomElement root = doc.documentElement();
    // QDom elements are handles to shared nodes, so emptying the list here changes the caller's
    // document too.
    QDomElement list = TXmlHandler::FindOrAppendChild(doc, root, name);
    while (list.hasChildNodes())
        list.removeChild(list.firstChild());
    return list;
}

} // namespace

// Adds the slash once, so "conf" and "conf/" both lead to conf/gcsettings.xml; the file name
// methods rely on it.
TGprsClusterFiles::TGprsClusterFiles(const QString &folder)
    : m_folder(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'))
{
}

QString TGprsClusterFiles::SettingsFile() const
{
    return m_folder + QStringLiteral("gcsettings.xml");
}

QString TGprsClusterFiles::GroupsFile() const
{
    return m_folder + QStringLiteral("gprsgroups.xml");
}

QString TGprsClusterFiles::FiltersFile() const
{
    return m_folder + QStringLiteral("GprsFilters.dll");
}

QString TGprsClusterFiles::ConfigsFile() const
{
    // This file is shared: the client settings and the GPRS defaults are separate sections below
    // its root.
    return m_folder + QStringLiteral("configs.xml");
}

// Returns an empty string when the protector cannot recover the stored text, so loading goes on
// with the other fields. The caller cannot tell this from a password stored as empty; the log
// entry alone shows the difference.
QString TGprsClusterFiles::ReadPassword(const QDomElement &parent,
                                        const TSecretProtector &protector, const QString &file)
{
    const std::optional<QString> password =
        protector.Unprotect(TXmlHandler::GetChildString(parent, kPassword));
    // Tests whether there is a result, not whether it has characters: an empty password that was
    // recovered is returned without a log entry.
    if (password)
        return *password;
    TLogHandler::Log(QStringLiteral("A password in ") + file
                     + QStringLiteral(" cannot be read with this user's key; it is left empty"));
    return QString();
}

void TGprsClusterFiles::LoadSettings(GprsColonySettingsInfo &settings,
                                     const TSecretProtector &protector) const
{
    const QString path = SettingsFile();
    const QDomElement root = ReadRoot(path, QStringLiteral("GPRS cluster settings"));
    // A null root has no children either, so this one test covers a missing file, an unreadable
    // one and an empty root; settings then keeps the values the caller put in.
    if (!root.hasChildNodes())
        return;
    settings.Ip = TXmlHandler::GetChildString(root, QStringLiteral("Ip"));
    settings.Port = TXmlHandler::GetChildInt(root, QStringLiteral("Port"));
    settings.Account = TXmlHandler::GetChildString(root, QStringLiteral("Account"));
    settings.Password = ReadPassword(root, protector, path);
    settings.EnableAuthen = TXmlHandler::GetChildBool(root, QStringLiteral("EnableAuthen"));
    settings.EnableAutoFillScreen =
        TXmlHandler::GetChildBool(root, QStringLiteral("EnableAutoFillScreen"));
    const QDomElement fonts = root.firstChildElement(QStringLiteral("GprsColonyFontInfos"));
    for (QDomElement e = fonts.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const int height = TXmlHandler::GetChildInt(e, QStringLiteral("Height"));
        const int size = TXmlHandler::GetChildInt(e, QStringLiteral("Size"));
        // Both numbers must be positive: height 16 with size 12 is added, height 16 with size 0 is
        // skipped. Entries are added behind those that Fonts already holds.
        if (height > 0 && size > 0)
            settings.Fonts.append(GprsColonyFontInfo::Create(height, size));
    }
}

bool TGprsClusterFiles::SaveSettings(const GprsColonySettingsInfo &settings,
                                     TSecretProtector &protector) const
{
    try {
        const QString path = SettingsFile();
        // Starts from the existing file because the fonts are not written below; their list stays
        // in the file as it was.
        QDomDocument doc = TXmlHandler::LoadOrCreate(path, QStringLiteral("GprsColonySettingsInfo"));
        QDomElement root = doc.documentElement();
        TXmlHandler::SetChildString(doc, root, QStringLiteral("Ip"), settings.Ip);
        TXmlHandler::SetChildInt(doc, root, QStringLiteral("Port"), settings.Port);
        TXmlHandler::SetChildString(doc, root, QStringLiteral("Account"), settings.Account);
        TXmlHandler::SetChildString(doc, root, kPassword, protector.Protect(settings.Password));
        TXmlHandler::SetChildBool(doc, root, QStringLiteral("EnableAuthen"), settings.EnableAuthen);
        TXmlHandler::SetChildBool(doc, root, QStringLiteral("EnableAutoFillScreen"),
                                  settings.EnableAutoFillScreen);
        // The file is first written here, so an exception in an earlier step, such as protecting
        // the password, leaves it unchanged.
        TXmlHandler::SaveFile(doc, path);
        return true;
    } catch (const std::runtime_error &e) {
        LogFailure(QStringLiteral("GPRS cluster settings not saved"), e);
        return false;
    }
}

void TGprsClusterFiles::LoadClient(ColonyClientInfo &client, const TSecretProtector &protector) const
{
    const QString path = ConfigsFile();
    const QDomElement e =
        ReadRoot(path, QStringLiteral("Cluster server settings")).firstChildElement(kClient);
    // Null when the file or just this section is missing; client then keeps its values.
    // TimeoutSeconds is not read from the file in any case.
    if (e.isNull())
        return;
    client.Ip = TXmlHandler::GetChildString(e, QStringLiteral("Ip"));
    client.Port = TXmlHandler::GetChildInt(e, QStringLiteral("Port"));
    client.Password = ReadPassword(e, protector, path);
}

bool TGprsClusterFiles::SaveClient(const ColonyClientInfo &client, TSecretProtector &protector) const
{
    try {
        const QString path = ConfigsFile();
        QDomDocument doc = TXmlHandler::LoadOrCreate(path, QStringLiteral("ConfigsInfo"));
        QDomElement root = doc.documentElement();
        // Edits just the client's own section, so the GPRS defaults in the same file are
        // preserved.
        QDomElement e = TXmlHandler::FindOrAppendChild(doc, root, kClient);
        TXmlHandler::SetChildString(doc, e, QStringLiteral("Ip"), client.Ip);
        TXmlHandler::SetChildInt(doc, e, QStringLiteral("Port"), client.Port);
        TXmlHandler::SetChildString(doc, e, kPassword, protector.Protect(client.Password));
        TXmlHandler::SaveFile(doc, path);
        return true;
    } catch (const std::runtime_error &e) {
        LogFailure(QStringLiteral("Cluster server settings not saved"), e);
        return false;
    }
}

// Reads the names straight from the file, without building cards or needing settings. They come in
// file order, with duplicates and empty names kept; without a readable file the list is empty.
QStringList TGprsClusterFiles::LoadCardNames() const
{
    QStringList names;
    const QDomElement cards =
        ReadRoot(GroupsFile(), QStringLiteral("GPRS card names")).firstChildElement(kCards);
    for (QDomElement e = cards.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names.append(TXmlHandler::GetChildString(e, QStringLiteral("Name")));
    return names;
}

// Renames the first card with exactly the old name and stops: with cards A, B, A, renaming A to C
// gives C, B, A. False means that no card matched or that the file could not be read or saved.
bool TGprsClusterFiles::RenameCard(const QString &oldName, const QString &newName) const
{
    try {
        const QString path = GroupsFile();
        QDomDocument doc = TXmlHandler::LoadOrCreate(path, QStringLiteral("GprsGroups"));
        const QDomElement cards = doc.documentElement().firstChildElement(kCards);
        for (QDomElement e = cards.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (TXmlHandler::GetChildString(e, QStringLiteral("Name")) != oldName)
                continue;
            TXmlHandler::SetChildString(doc, e, QStringLiteral("Name"), newName);
            // Saving inside the loop means the file is written just when a card matched.
            TXmlHandler::SaveFile(doc, path);
            return true;
        }
    } catch (const TXmlFileError &e) {
        LogFailure(QStringLiteral("GPRS card not renamed"), e);
    }
    return false;
}

void TGprsClusterFiles::LoadGroups(TGprsColonyCardGroupsInfo &groups,
                                   const GprsColonySettingsInfo &settings) const
{
    // Cleared before reading, so after a failed read the lists are empty instead of holding the
    // cards of an earlier load.
    groups.Clear();
    const QDomElement root = ReadRoot(GroupsFile(), QStringLiteral("GPRS cluster groups"));
    const QDomElement cards = root.firstChildElement(kCards);
    for (QDomElement e = cards.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ReadCard(e, settings, groups);
    // Groups are read independently of the cards; a card's GroupId is not checked against them.
    const QDomElement list = root.firstChildElement(kGroups);
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        groups.Groups.append({TXmlHandler::GetChildInt(e, QStringLiteral("Id")),
                              TXmlHandler::GetChildString(e, QStringLiteral("Name"))});
}

bool TGprsClusterFiles::SaveGroups(const TGprsColonyCardGroupsInfo &groups,
                                   TSecretProtector &protector) const
{
    try {
        const QString path = GroupsFile();
        QDomDocument doc = TXmlHandler::LoadOrCreate(path, QStringLiteral("GprsGroups"));
        // Both lists are emptied and rebuilt, so cards and groups deleted in memory disappear from
        // the file. It also keeps WriteCard, which just appends, from doubling the entries.
        QDomElement cards = EmptyList(doc, kCards);
        for (const auto &card : groups.Cards)
            WriteCard(doc, cards, *card, protector);
        QDomElement list = EmptyList(doc, kGroups);
        for (const TColonyCardGroupInfo &group : groups.Groups) {
            QDomElement e = doc.createElement(QStringLiteral("ColonyCardGroupInfo"));
            list.appendChild(e);
            TXmlHandler::AppendChildText(doc, e, QStringLiteral("Id"), QString::number(group.Id));
            TXmlHandler::AppendChildText(doc, e, QStringLiteral("Name"), group.Name);
        }
        TXmlHandler::SaveFile(doc, path);
        return true;
    } catch (const std::runtime_error &e) {
        LogFailure(QStringLiteral("GPRS cluster groups not saved"), e);
        return false;
    }
}

void TGprsClusterFiles::LoadGprsDefaults(const TSecretProtector &protector) const
{
    const QString path = ConfigsFile();
    const QDomElement e = ReadRoot(path, QStringLiteral("GPRS defaults"))
                              .firstChildElement(QStringLiteral("GprsDefaults"));
    if (e.isNull())
        return;
    // Works on a copy of the current defaults, so whatever the file does not give keeps its value.
    TGprsDefaults defaults = TGprsDefaults::Current();
    const QString server = TXmlHandler::GetChildString(e, QStringLiteral("Ip"));
    // An empty address counts as not given and leaves the current server in place.
    if (!server.isEmpty())
        defaults.server = server;
    // Here the element's presence decides, unlike for the address: an empty stored password, or
    // one that cannot be recovered, replaces the current one with an empty string.
    if (!e.firstChildElement(kPassword).isNull())
        defaults.password = ReadPassword(e, protector, path);
    TGprsDefaults::SetCurrent(defaults);
}
