#include "uProjectHandler.h"

#include "uDm.h"
#include "uLanguageHandler.h"
#include "uLedFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

QString Message(const char *key, const char16_t *def)
{
    const QString fallback = QString::fromUtf16(def);
    const TLanguageHandler *language = TLanguageHandler::Global();
    return language ? language->GetMessage(QLatin1String(key), fallback) : fallback;
}

QString WithFolder(const QString &text, const QString &folder)
{
    return text + QStringLiteral("\r\n>>") + folder;
}

// A file name beside the target that nothing uses yet.
QString TemporaryNameBeside(const QString &target)
{
    for (;;) {
        const QString candidate =
            target + QStringLiteral(".saving-") + QString::number(QRandomGenerator::global()->generate(), 16);
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// Puts the database back on the file that was open before a failed save or open.
void Restore(Tdm &db, const QString &previous)
{
    try {
        db.Close();
        if (!previous.isEmpty() && QFileInfo::exists(previous))
            db.OpenDatabaseFile(previous);
    } catch (const std::exception &) {
        // The previous file cannot be reopened; the database stays closed.
    }
}

void WriteScreens(const Tdm &db, const TLedFactoryList &screens)
{
    TSqlTransaction transaction(db.Connection());
    for (const auto &screen : screens.Items())
        screen->SaveToDb(db, db.NextId(QStringLiteral("ScreenInfo")));
    transaction.Commit();
}

// Marks the handler busy for one save or open.
class TBusyGuard
{
public:
    TBusyGuard(bool &busy, const QString &refusal) : m_busy(busy)
    {
        if (m_busy)
            throw TModelError(refusal);
        m_busy = true;
    }
    ~TBusyGuard() { m_busy = false; }
    TBusyGuard(const TBusyGuard &) = delete;
    TBusyGuard &operator=(const TBusyGuard &) = delete;

private:
    bool &m_busy;
};

} // namespace

TProjectHandler &TProjectHandler::Instance()
{
    static TProjectHandler handler;
    return handler;
}

void TProjectHandler::Save(Tdm &db, const TLedFactoryList &screens, const QString &fileName) const
{
    const QString target = QFileInfo(fileName).absoluteFilePath();
    const QString folder = QFileInfo(target).absolutePath();
    const TBusyGuard busy(m_busy, WithFolder(Message("Comm.SaveProjectFail", u"保存工程失败！"), folder));
    if (!QDir().mkpath(folder))
        throw TModelError(WithFolder(Message("Comm.CreateDirFail", u"创建目录失败！"), folder));
    const QString previous = db.DatabaseFile();
    const QString temporary = TemporaryNameBeside(target);
    try {
        db.OpenDatabaseFile(temporary);
        WriteScreens(db, screens);
        db.ReplaceFile(target);
    } catch (const std::exception &) {
        Restore(db, previous == target || QFileInfo::exists(previous) ? previous : QString());
        QFile::remove(temporary);
        throw TModelError(WithFolder(Message("Comm.SaveProjectFail", u"保存工程失败！"), folder));
    }
    // Files the regions made in this run now belong to the saved project.
    for (const auto &screen : screens.Items())
        screen->KeepNewFiles();
}

TReadReport TProjectHandler::Load(Tdm &db, TLedFactoryList &screens, const QString &fileName) const
{
    TReadReport report;
    if (!QFileInfo::exists(fileName))
        return report;
    const QString failed = Message("Comm.OpenProjectFail", u"打开工程失败！");
    const TBusyGuard busy(m_busy, failed);
    const QString previous = db.DatabaseFile();
    try {
        db.OpenDatabaseFile(fileName);
    } catch (const std::exception &) {
        throw TModelError(failed);
    }
    // Read into a list of our own, so a failure leaves the caller's project as it was.
    TLedFactoryList loaded;
    try {
        TSqlStatement rows = db.Prepare(QStringLiteral("select ID from ScreenInfo order by ID"));
        while (rows.Step()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            auto screen = std::make_unique<TLedFactory>();
            screen->SetId(rows.Int(0));
            TLedFactory &added = *screen;
            loaded.Add(std::move(screen));
            added.LoadFromDb(db, added.Id(), report);
        }
    } catch (const std::exception &) {
        Restore(db, previous);
        throw TModelError(failed);
    }
    screens.Clear();
    while (!loaded.IsEmpty())
        screens.Add(loaded.ExtractAt(0));
    return report;
}
