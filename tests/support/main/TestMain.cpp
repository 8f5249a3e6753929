// Test main shared by every test executable: each run gets a fresh temporary home folder
// and an offscreen Qt application, so no test touches the user's real folders. Executables
// that test windows are built with PAVIX_TEST_WIDGETS and get a QApplication.
#include "led/uLedFonts.h"
#include "office/OfficeQueue.h"
#include "uLogHandler.h"
#include "uRegionRenderers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifdef PAVIX_TEST_WIDGETS
#include <QApplication>
using TTestApplication = QApplication;
#else
#include <QGuiApplication>
using TTestApplication = QGuiApplication;
#endif

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("PAVIX_HOME", home.path().toUtf8());
    // Qt wants a private runtime folder; CI shells have none.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = home.path() + QStringLiteral("/runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    }
    QStandardPaths::setTestModeEnabled(true);
    TTestApplication app(argc, argv);
    // Test programs run side by side: LibreOffice is shared among them, not raced for.
    TOfficeQueue::Install();
    TLedFonts::InstallSubstitutes();
    RegisterRegionRenderers();
    // The day's log opens in the run-wide home, so tests that switch homes keep one log.
    TLogHandler::Instance();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
