/*
 * Builds the surroundings that a card dialog test runs in and takes them down afterwards. SetUp
 * points PAVIX_HOME at a temporary folder, then creates the configuration and card-model handlers
 * and registers them as globals. The screen it describes carries the address and port of
 * m_endpoint, so traffic sent to that screen arrives at m_card. AddUserScanSet and UseLanguage
 * write files below the home folder and then load them, so they need SetUp to have run. TearDown
 * clears the global pointers before deleting what they point to.
 */
#pragma once

// Card dialogs against a virtual card on UDP loopback, in a home folder of their own with
// the configuration, the card-model table, scripted message boxes and a recording editor
// (the status codes the dialogs post).
#include "VirtualCard.h"
#include "VirtualCardUdp.h"
#include "config/uAppPaths.h"
#include "config/uCardModelInfo.h"
#include "language/uLanguageHandler.h"
#include "uLedFactory.h"
#include "language/uMessageBoxes.h"
#include "uMonitorInfo.h"
#include "uProgramInfo.h"
#include "services/uRecordingEditorServices.h"
#include "files/uSefBody.h"
#include "config/uSystemConfigHandler.h"
#include "../UiWaits.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <functional>
#include <memory>

namespace card_fixture {

// Creates missing parent folders and replaces an existing file. A failed ASSERT leaves only this
// function, so the caller carries on with the test marked as failed.
inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// A file that cannot be opened and an empty file both give an empty array.
inline QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using ui_wait::WaitFor;

// Saves a dialog's picture for a look by eye.
inline void SavePicture(QWidget &widget, const QString &name)
{
    // The default folder lies outside the test's own home, so the pictures are still there when
    // that home is deleted.
    const QString folder = qEnvironmentVariable("PAVIX_PICTURES", QDir::tempPath() + QStringLiteral("/pavix-pictures"));
    QDir().mkpath(folder);
    widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace card_fixture

class CardDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldHome = qgetenv("PAVIX_HOME");
        // The variable is changed before the paths are reset, and both come before the handlers
        // are created, so that these work in the temporary home.
        qputenv("PAVIX_HOME", m_home.path().toUtf8());
        AppPaths::Reset();
        m_config = std::make_unique<TSystemConfigHandler>();
        m_config->Initialize();
        TSystemConfigHandler::SetGlobal(m_config.get());
        m_models = std::make_unique<TCardModelInfoHandler>();
        TCardModelInfoHandler::SetGlobal(m_models.get());
        m_answers = std::make_shared<TScriptedAnswerer>();
        m_scoped = std::make_unique<TScopedAnswerer>(m_answers);
        m_editor = std::make_unique<TRecordingEditorServices>();
        SetUpScreen();
    }

    void TearDown() override
    {
        // Events still queued are delivered while the recorder, the answerer and the handlers
        // exist, since they may lead to code that uses them.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        m_editor.reset();
        m_scoped.reset();
        // The globals are plain pointers to objects owned by this fixture, so each is cleared
        // before its owner is reset.
        TLanguageHandler::SetGlobal(nullptr);
        m_language.reset();
        TCardModelInfoHandler::SetGlobal(nullptr);
        TSystemConfigHandler::SetGlobal(nullptr);
        m_config.reset();
        m_models.reset();
        qputenv("PAVIX_HOME", m_oldHome);
        AppPaths::Reset();
    }

    // A 64 x 16 screen on the virtual card, with one program without regions.
    void SetUpScreen()
    {
        TMonitorInfo &m = m_screen.MonitorInfo();
        m.SetName(QStringLiteral("大厅"));
        m.SetWidth(64);
        m.SetHeight(16);
        m.ControlCardInfo().SetModel(QStringLiteral("Dravin"));
        m.SetScanSetIndex(0);
        TCommunicationParameter &c = m.CommunicationParameter();
        c.SetProtocolType(TProtocolType::Udp);
        c.SetDelay(1);
        // Address and port are read from the running endpoint and not written as constants, so the
        // screen follows whatever the endpoint uses.
        c.NetWorkParameter().SetIp(m_endpoint.Address());
        c.NetWorkParameter().SetPort(m_endpoint.Port());
        m_screen.Programs().Add(m_screen.NewProgram());
        m_card.SetCardInfoReply("PDravin,V3.0,D1048576,S12345,");
    }

    // Puts a user scan set made by the wizard into Orvix and answers its index.
    int AddUserScanSet(const QString &name)
    {
        // Both files get the same base name and must be on disk before the sets are loaded.
        const TSefBody body;
        const QString folder = AppPaths::ScanSetFolder() + QLatin1Char('/');
        card_fixture::WriteBytes(folder + name + QStringLiteral(".SEF"), body.Bytes());
        card_fixture::WriteBytes(folder + name + QStringLiteral(".SCF"), body.NewScfImage());
        m_config->LoadUserScanSets();
        const QList<TScanSetInfo> sets = m_config->ScanSets();
        // The index is found by name, because the list may hold other sets before the new one.
        for (int i = 0; i < sets.size(); ++i) {
            if (sets[i].Name == name)
                return i;
        }
        ADD_FAILURE() << "the user scan set was not loaded";
        return -1;
    }

    // The texts of a language: 1 simplified Chinese, 3 English.
    void UseLanguage(int index)
    {
        // A second call deletes the previous handler on assignment, so the global must let go of
        // it first. The file is written before the new handler is built, so the chosen index is
        // there when it starts.
        TLanguageHandler::SetGlobal(nullptr);
        card_fixture::WriteBytes(AppPaths::LanguageFolder() + QStringLiteral("/Languages.ini"),
                                 QStringLiteral("[Selected]\nIndex=%1\n").arg(index).toUtf8());
        m_language = std::make_unique<TLanguageHandler>();
        TLanguageHandler::SetGlobal(m_language.get());
    }

    QTemporaryDir m_home;
    QByteArray m_oldHome;
    std::unique_ptr<TSystemConfigHandler> m_config;
    std::unique_ptr<TCardModelInfoHandler> m_models;
    std::unique_ptr<TLanguageHandler> m_language;
    std::shared_ptr<TScriptedAnswerer> m_answers;
    std::unique_ptr<TScopedAnswerer> m_scoped;
    std::unique_ptr<TRecordingEditorServices> m_editor;
    VirtualCard m_card;
    // Built from m_card and therefore declared after it: members are destroyed in reverse order,
    // so the card outlives its endpoint.
    VirtualCardUdp m_endpoint{m_card};
    TLedFactory m_screen;
};
