#include "uProgramEntry.h"

#include "FormSplash.h"
#include "config/uInstallCheck.h"
#include "controls/uDeferredIconStyle.h"
#include "uDm.h"
#include "uEditorSingletons.h"
#include "uHeapPages.h"
#include "led/uLedFonts.h"
#include "mainform/uMainForm.h"
#include "uPavixApplication.h"
#include "uQtMessageBoxAnswerer.h"
#include "uRegionRenderers.h"
#include "uSingleInstance.h"
#include "screen/uDialogMonitorSetting.h"
#include "tableeditor/uTableEditor.h"
#include "translation/uInterfaceFont.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include <memory>

int RunPavix(int argc, char **argv)
{
    THeapPages::UseLargePages();
    if (TInstallCheck::Asked(argc, argv)) {
        QCoreApplication app(argc, argv);
        return TInstallCheck::Run();
    }
    TSingleInstanceGuard guard;
    if (!guard.IsFirst())
        return 0; // another copy runs: end at once, without a word or a window

    TPavixApplication app(argc, argv);
    TPavixApplication::setApplicationName(QStringLiteral("Pavix"));
    TPavixApplication::setApplicationVersion(QStringLiteral(PAVIX_VERSION));
    TDeferredIconStyle::Install();
    TLedFonts::InstallSubstitutes();
    TInterfaceFont::Install();
    RegisterRegionRenderers();
    TTableEditor::Install();
    TQtMessageBoxAnswerer::Install();

    auto splash = std::make_unique<TFormSpalsh>();
    splash->ShowNow();
    return RunEditor(TPavixApplication::arguments(), std::move(splash));
}

int RunEditor(const QStringList &arguments, std::unique_ptr<TFormSpalsh> splash)
{
    // The process-wide services come before the window and outlive it.
    TEditorSingletons singletons;
    if (!singletons.Start())
        return kStartFailed; // a launcher or script must not read a start that failed as success
    TMainForm form(singletons);
    if (arguments.size() > 1)
        form.SetStartFile(QDir::cleanPath(QDir::current().absoluteFilePath(arguments.at(1))));
    Tdm dm;
    form.SetDataModule(&dm);
    form.SetScreenParamsEditor(&TdlgMonitorSetting::EditScreenParams);

    splash.reset();
    form.showMaximized();
    // The start has its heap; from now on what work frees goes back once the window waits.
    THeapPages::GiveBackWhenIdle();
    return QApplication::exec();
}
