// Movrick, the network-parameter tool.
#include "uMovrickDlg.h"
#include "config/uInstallCheck.h"
#include "language/uLanguageHandler.h"
#include "uQtMessageBoxAnswerer.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (TInstallCheck::Asked(argc, argv)) {
        QCoreApplication check(argc, argv);
        return TInstallCheck::Run();
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Movrick"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    TQtMessageBoxAnswerer::Install();
    // The language the editor's menu chose, for the texts the language files hold.
    TLanguageHandler language;
    TLanguageHandler::SetGlobal(&language);
    MovrickDlg dialog;
    dialog.exec();
    TLanguageHandler::SetGlobal(nullptr);
    return 0;
}
