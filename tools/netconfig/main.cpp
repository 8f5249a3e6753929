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
    QApplication::setApplicationVersion(MovrickDlg::Version());
    TQtMessageBoxAnswerer::Install();
    // Chinese whole, Qt's own texts too (the reasons a port does not open).
    const TCompanionLanguage language;
    MovrickDlg dialog;
    dialog.exec();
    return 0;
}
