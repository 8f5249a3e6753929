// The main window's creation, destruction and its shared helpers.
#include "mainform/uMainForm.h"

#include "frames/uFrameOptionBase.h"
#include "uCanvasFactory.h"
#include "uEditorSingletons.h"
#include "uFileDialogs.h"
#include "frames/uFrameOptionPicture.h"
#include "picture/uDialogSystemResources.h"
#include "mainform/uProjectTree.h"
#include "mainform/uPropertyPanel.h"
#include "uFrameMonitor.h"
#include "language/uLanguageHandler.h"
#include "language/uMessageBoxes.h"
#include "uPavixApplication.h"
#include "rtfeditor/uDialogRtfEditor.h"
#include "uRegionImageFactory.h"
#include "translation/uWidgetTranslators.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QTreeWidget>

TMainForm::TMainForm(TEditorSingletons &singletons, QWidget *parent)
    : QMainWindow(parent), m_language(&singletons.Language()), m_qtTranslations(&singletons.QtTranslations()),
      m_config(&singletons.Config()), m_cardModels(&singletons.CardModels())
{
    setObjectName(QStringLiteral("MainForm"));
    m_fileDialogs = std::make_shared<TQtFileDialogs>();
    m_libraryPicker = [](QWidget *owner, int category, QList<int> &pictures) {
        TDlgSystemResources picker(owner, category);
        if (picker.exec() != QDialog::Accepted)
            return false;
        pictures = picker.SelectedIndexes();
        return true;
    };
    m_screenParamsEditor = [](QWidget *, const QString &, bool, TMonitorInfo &, bool &advanced) {
        // Until the screen-parameter dialog is part of the program, a screen is added
        // with the parameters prepared for it.
        advanced = false;
        return true;
    };

    m_appCaption = m_language->GetFormCaption(this, QStringLiteral("Pavix图文编辑软件"));
    TExceptionGuard::SetCaption(m_appCaption);
    m_document = std::make_unique<TProjectDocument>(
        TProjectServices{m_language, m_config, m_cardModels});
    m_document->SetNewScreenEditor([this](const QString &caption, bool cancellable, TMonitorInfo &params,
                                          bool &advanced) {
        return m_screenParamsEditor(this, caption, cancellable, params, advanced);
    });

    // Layout, canvas and option frames.
    CreateActions();
    BuildLayout();
    BuildMenus();
    BuildToolBar();
    m_monitorFrame->SetCanvasFactory(std::make_shared<TRegionImageFactory>());

    m_projectTree = std::make_unique<TProjectTree>(*m_tree, *m_document, m_language);
    connect(m_projectTree.get(), &TProjectTree::currentChanged, this,
            [this](const TProjectItem &item) { Guarded([this, item]() { treeProgramListChange(item); }); });
    // The RTF editor and the option frames come when first needed, and so does the region
    // panel that holds them.
    m_propertyPanel = new TPropertyPanel(*m_panelBottom, *m_monitorParams, *this, *m_document, *m_projectTree, *m_language);
    m_propertyPanel->SetFileDialogs(m_fileDialogs);
    FollowDocument();
    RegisterWidgetTranslators();
    m_language->TranslateForm(this);
    m_projectTree->ApplySymbols();
    BuildLanguageMenu();
    m_appCaption = m_language->GetFormCaption(this, QStringLiteral("Pavix图文编辑软件"));
    TExceptionGuard::SetCaption(m_appCaption);
    UpdateCaption();
    LoadProductPicture();
    m_propertyPanel->ShowItem({});

    m_language->SetWarningOwner(this);
    TEditorServices::Attach(this);

    resize(1028, 665);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TMainForm::~TMainForm()
{
    // The children go after this part of the window and the model: a focused edit of a
    // panel would then lose its focus and commit its value into both. It commits now,
    // while all is whole, and nothing of the children reaches the window afterwards.
    if (QWidget *focused = focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    for (QObject *child : findChildren<QObject *>())
        QObject::disconnect(child, nullptr, this, nullptr);
    TEditorServices::Detach(this);
    if (TLedFactory *screen = CurrentScreen(); screen && screen->Previewing())
        screen->SetPreviewing(false);
    // Canvas controls go before the model objects they show, and the tree's nodes, which
    // stand for them, go first of all without a word.
    if (m_monitorFrame) {
        m_monitorFrame->ReleaseAllCanvases();
        m_monitorFrame->ShowNothing();
    }
    m_document->disconnect(this);
    delete m_propertyPanel;
    m_propertyPanel = nullptr;
    m_projectTree.reset();
    m_document.reset();
    m_language->SetWarningOwner(nullptr);
}

void TMainForm::SetFileDialogs(std::shared_ptr<IFileDialogs> dialogs)
{
    m_fileDialogs = dialogs;
    m_propertyPanel->SetFileDialogs(std::move(dialogs));
}

void TMainForm::SetCanvasFactory(std::shared_ptr<ICanvasFactory> factory)
{
    if (m_monitorFrame)
        m_monitorFrame->SetCanvasFactory(std::move(factory));
}

QAction *TMainForm::Action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

QObject *TMainForm::WarningOwner() const
{
    return const_cast<TMainForm *>(this);
}

void TMainForm::ProjectChanged(const void *) noexcept
{
    m_document->MarkChanged();
}

QString TMainForm::FormText(const QString &key, const QString &def) const
{
    return m_document->Texts().Form(key, def);
}

QString TMainForm::FormFormat(const QString &key, const QString &def, const QVariantList &args) const
{
    return m_document->Texts().FormFormat(key, def, args);
}

QString TMainForm::MessageText(const QString &key, const QString &def) const
{
    return m_document->Texts().Message(key, def);
}

void TMainForm::Guarded(const std::function<void()> &work)
{
    TExceptionGuard::Run(work, this);
}

void TMainForm::OnAction(QAction *action, std::function<void()> work)
{
    connect(action, &QAction::triggered, this, [this, work = std::move(work)]() {
        // A shortcut reaches its action even while the start project is still opening.
        if (!m_projectOpening)
            Guarded(work);
    });
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_firstShow)
        return;
    m_firstShow = false;
    QueueStartProject();
}

void TMainForm::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    if (!m_startPending || m_startQueued)
        return;
    // The window is on the screen now; the open waits until this paint is flushed.
    m_startQueued = true;
    QTimer::singleShot(0, this, [this]() { OpenQueuedStartProject(); });
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (Locked())
        ActionPreviewExecute();
    if (AskSaveChanges() == IDCANCEL) {
        event->ignore();
        return;
    }
    event->accept();
}

void TMainForm::ActionExitExecute()
{
    close();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete) {
            Guarded([this]() { mnuTreeProgramListDeleteClick(); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
