/*
 * Keeps the GPRS cluster settings, the cluster server's login and the card names in XML files.
 * Loads fill the caller's object or return a list, while saves and the rename change single
 * elements of the document and write it back whole. Passwords go through the protector in both
 * directions. XML file errors end in the log, and the saves and the rename also answer false.
 */
#include "uGprsClusterFiles.h"

#include "uGprsColonySettingsInfo.h"
#include "uLogHandler.h"
#include "uSecretProtector.h"
#include "uSystemConfigHandler.h"
#include "uXmlHandler.h"

#include <QFileInfo>

namespace {

// Both the settings file and the client element use this name, which lets ReadPassword serve the
// two of them.
const QString kPassword = QStringLiteral("Password");
const QString kClient = QStringLiteral("ColonyClientInfo");
const QString kCards = QStringLiteral("ColonyCardInfos");
const QString kGroups = QStringLiteral("ColonyCardGroupInfos");

void LogFailure(const QString &what, const std::exception &e)
{
    TLogHandler::Log(what + QStringLiteral(": ") + QString::fromStdString(e.what()));
}

} // namespace

QString TGprsClusterFiles::SettingsFile()
{
    return TSystemConfigHandler::GetConfigFolder() + QStringLiteral("gcsettings.xml");
}

QString TGprsClusterFiles::GroupsFile()
{
    return TSystemConfigHandler::GetConfigFolder() + QStringLiteral("gprsgroups.xml");
}

QString TGprsClusterFiles::FiltersFile()
{
    return TSystemConfigHandler::GetConfigFolder() + QStringLiteral("GprsFilters.dll");
}

// Takes the password from the element's Password child. One that cannot be decoded is logged by
// file name only and becomes empty, so the fields beside it still load.
QString TGprsClusterFiles::ReadPassword(const QDomElement &parent,
                                        const TSecretProtector &protector, const QString &file)
{
    const std::optional<QString> password =
        protector.Unprotect(TXmlHandler::GetChildString(parent, kPassword));
    // Tests whether there is a result, not whether it has text: a password that decodes to an
    // empty string is returned here without a log entry.
    if (password)
        return *password;
    TLogHandler::Log(QStringLiteral("A password in ") + file
                     + QStringLiteral(" cannot be read with this user's key; it is left empty"));
    return QString();
}

// Settings keep the values they came with when the file is missing, its root has no children or
// LoadFile rejects it, because nothing is assigned before those checks.
void TGprsClusterFiles::LoadSettings(TGprsColonySettingsInfo &settings,
                                     const TSecretProtector &protector)
{
    const QString path = SettingsFile();
    if (!QFileInfo::exists(path))
        return;
    try {
        const QDomElement root = TXmlHandler::LoadFile(path).documentElement();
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
        // Every child element counts as a font, whatever its tag name. The fonts are added behind
        // those already in settings.Fonts.
        for (QDomElement e = fonts.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const int height = TXmlHandler::GetChildInt(e, QStringLiteral("Height"));
            const int size = TXmlHandler::GetChildInt(e, QStringLiteral("Size"));
            // Both numbers must be positive: height 16 with size 0 adds no font.
            if (height > 0 && size > 0)
                settings.Fonts.append(GprsColonyFontInfo::Create(height, size));
        }
    } catch (const TXmlFileError &e) {
        LogFailure(QStringLiteral("GPRS cluster settings not read"), e);
    }
}

// Writes the scalar fields only. Fonts are not written from settings, so a change to that list
// does not reach the file through this method.
bool TGprsClusterFiles::SaveSettings(const TGprsColonySettingsInfo &settings,
                                     TSecretProtector &protector)
{
    try {
        const QString path = SettingsFile();
        QDomDocument doc = TXmlHandler::LoadOrCreate(path, QStringLiteral("GprsColonySettingsInfo"));
        // A QDomElement is a handle to a node of doc, not a copy, so what is set through root is
        // what SaveFile writes.
        QDomElement root = doc.documentElement();
        TXmlHandler::SetChildString(doc, root, QStringLiteral("Ip"), settings.Ip);
        TXmlHandler::SetChildInt(doc, root, QStringLiteral("Port"), settings.Port);
        TXmlHandler::SetChildString(doc, root, QStringLiteral("Account"), settings.Account);
        // Protect runs before SaveFile, so if it throws, the file on disk has not been touched by
        // this save.
        TXmlHandler::SetChildString(doc, root, kPassword, protector.Protect(settings.Password));
        TXmlHandler::SetChildBool(doc, root, QStringLiteral("EnableAuthen"), settings.EnableAuthen);
        TXmlHandler::SetChildBool(doc, root, QStringLiteral("EnableAutoFillScreen"),
                                  settings.EnableAutoFillScreen);
        TXmlHandler::SaveFile(doc, path);
        return true;
    } catch (const std::runtime_error &e) {
        LogFailure(QStringLiteral("GPRS cluster settings not saved"), e);
        return false;
    }
}

// The login is one element below the root of the general configuration file. Without that file or
// that element, client stays as it was passed in.
void TGprsClusterFiles::LoadClient(ColonyClientInfo &client, const TSecretProtector &protector)
{
    const QString path = TSystemConfigHandler::ConfigsFile();
    if (!QFileInfo::exists(path))
        return;
    try {
        const QDomElement e = TXmlHandler::LoadFile(path).documentElement().firstChildElement(kClient);
        if (e.isNull())
            return;
        client.Ip = TXmlHandler::GetChildString(e, QStringLiteral("Ip"));
        client.Port = TXmlHandler::GetChildInt(e, QStringLiteral("Port"));
        client.Password = ReadPassword(e, protector, path);
    } catch (const TXmlFileError &e) {
        LogFailure(QStringLiteral("Cluster server settings not read"), e);
    }
}

// Works on the whole configuration document and sets three children of the client element, so the
// other elements of that document are saved back along with it.
bool TGprsClusterFiles::SaveClient(const ColonyClientInfo &client, TSecretProtector &protector)
{
    try {
        const QString path = TSystemConfigHandler::ConfigsFile();
        QDomDocument doc = TXmlHandler::LoadOrCreate(path, QStringLiteral("ConfigsInfo"));
        QDomElement root = doc.documentElement();
        // An existing client element is used again; a new one is appended only when there is none.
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

// Gives the names in document order with duplicates kept, so an index in the list is also the card
// element's position in the file. A missing or unreadable file gives an empty list.
QStringList TGprsClusterFiles::LoadCardNames()
{
    QStringList names;
    const QString path = GroupsFile();
    if (!QFileInfo::exists(path))
        return names;
    try {
        const QDomElement cards = TXmlHandler::LoadFile(path).documentElement().firstChildElement(kCards);
        for (QDomElement e = cards.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            names.append(TXmlHandler::GetChildString(e, QStringLiteral("Name")));
    } catch (const TXmlFileError &e) {
        LogFailure(QStringLiteral("GPRS card names not read"), e);
    }
    return names;
}

// Renames the first card whose name matches exactly, letter case included, and stops there: with
// cards A, B, A, renaming A to C gives C, B, A. Whether newName is already taken is not checked,
// so a caller that needs unique names has to check first.
bool TGprsClusterFiles::RenameCard(const QString &oldName, const QString &newName)
{
    try {
        const QString path = GroupsFile();
        QDomDocument doc = TXmlHandler::LoadOrCreate(path, QStringLiteral("GprsGroups"));
        const QDomElement cards = doc.documentElement().firstChildElement(kCards);
        for (QDomElement e = cards.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (TXmlHandler::GetChildString(e, QStringLiteral("Name")) != oldName)
                continue;
            TXmlHandler::SetChildString(doc, e, QStringLiteral("Name"), newName);
            // Saving happens only after a match, so an unknown name leaves the disk as it was,
            // even if the document was newly created.
            TXmlHandler::SaveFile(doc, path);
            return true;
        }
    } catch (const TXmlFileError &e) {
        LogFailure(QStringLiteral("GPRS card not renamed"), e);
    }
    // Reached both when no card has the old name and after a logged file error; the caller cannot
    // tell the two apart.
    return false;
}
