// Movrick, the network-parameter tool.
#include "uMovrickDlg.h"
#include "config/uInstallCheck.h"
#include "translation/uCompanionLanguage.h"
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
    // The language the editor's menu chose, for the texts the language files hold and
    // for Qt's own (the reasons a port does not open).
    const TCompanionLanguage language;
    MovrickDlg dialog;
    dialog.exec();
    return 0;
}
