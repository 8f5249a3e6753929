// Zarlend, the scan-setup wizard. Its one argument, when the main program starts it, is the
// name of the main program's local server that hears about saved scan sets.
#include "config/uAppPaths.h"
#include "config/uInstallCheck.h"
#include "translation/uCompanionLanguage.h"
#include "uQtMessageBoxAnswerer.h"
#include "uWizardTexts.h"
#include "uZarlendDlg.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (TInstallCheck::Asked(argc, argv)) {
        QCoreApplication check(argc, argv);
        return TInstallCheck::Run();
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zarlend"));
    QApplication::setApplicationVersion(WizardTexts::Version());
    TQtMessageBoxAnswerer::Install();
    // Chinese whole, Qt's buttons of its boxes too.
    const TCompanionLanguage language;
    const QStringList arguments = QApplication::arguments();
    ZarlendDlg::TOptions options;
    options.WorkFolder = AppPaths::HomeRoot();
    options.ScanSetFolder = AppPaths::ScanSetFolder();
    options.ServerName = arguments.value(1);
    ZarlendDlg dialog(options);
    dialog.exec();
    return 0;
}
