/*
 * Leads the operator through the pages and keeps one set of images that all of them edit. The
 * pages write into the images and ask for previews; the dialog sends the preview block over the
 * link as it stands at that moment, so command and marker must be set first. ShowStep is the one
 * place where the step changes, and it picks the preview command that suits the new page. The test
 * button ends the path: the working files are written, the download starts on the same link, and
 * the save page opens over it.
 */
#include "uZarlendDlg.h"

#include "language/uMessageBoxes.h"
#include "uModuleInfo7.h"
#include "uModuleInfoA.h"
#include "uScanDownload.h"
#include "uWizardImages.h"
#include "uWizardLink.h"
#include "uZarlendPages.h"
#include "uWizardTexts.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>

namespace {

// The titles skip a fifth step number, as the operators' instructions do.
const std::array<const char *, 8> kTitles = {
    "第1步：文件信息",
    "第2步：基本信息",
    "第3步：数据信息",
    "第4步：OE信息",
    "第6步：每区行数信息",
    "第7步：扫描方式信息",
    "第8步：绕线方式信息",
    "第9步：测试",
};

} // namespace

// The initialisers read m_options, not the parameter, which has been moved from by then. They also
// depend on the declaration order in the class: the images and the link must exist before the
// download takes references to them.
ZarlendDlg::ZarlendDlg(TOptions options, QWidget *parent)
    : QDialog(parent), m_options(std::move(options)), m_images(std::make_unique<TWizardImages>(m_options.WorkFolder)),
      m_link(new TWizardLink(this)), m_download(new TScanDownload(*m_images, *m_link, this))
{
    setObjectName(QStringLiteral("ZarlendDlg"));
    setWindowTitle(QStringLiteral("自动描点软件 V") + WizardTexts::Version());
    auto *layout = new QVBoxLayout(this);
    m_group = new QGroupBox(QString::fromUtf8(kTitles[0]), this);
    m_group->setObjectName(QStringLiteral("grpStep"));
    auto *groupLayout = new QVBoxLayout(m_group);
    m_pages = new QStackedWidget(m_group);
    groupLayout->addWidget(m_pages);
    layout->addWidget(m_group, 1);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgDownload"));
    // The range is 0 to 1 because Qt shows a moving busy bar when both ends are 0.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    layout->addWidget(m_progress);

    auto *buttons = new QHBoxLayout;
    auto *about = new QPushButton(QStringLiteral("关于 Zarlend(&A)..."), this);
    about->setObjectName(QStringLiteral("btnAbout"));
    m_back = new QPushButton(QStringLiteral("上一步"), this);
    m_back->setObjectName(QStringLiteral("btnBack"));
    m_next = new QPushButton(QStringLiteral("下一步"), this);
    m_next->setObjectName(QStringLiteral("btnNext"));
    m_exit = new QPushButton(QStringLiteral("退出"), this);
    m_exit->setObjectName(QStringLiteral("btnExit"));
    // Buttons in a QDialog are auto-default, so one that has the focus would take the Enter key;
    // these three give that up and leave Enter to the next button.
    about->setAutoDefault(false);
    m_back->setAutoDefault(false);
    m_exit->setAutoDefault(false);
    m_next->setDefault(true);
    buttons->addWidget(about);
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(m_exit);
    layout->addLayout(buttons);

    m_page0 = new ModuleInfo0(*m_images, QDir(m_options.WorkFolder).filePath(QStringLiteral("cardpartno.ini")));
    m_page1 = new ModuleInfo1(*m_images);
    m_page2 = new ModuleInfo2(*m_images);
    m_page3 = new ModuleInfo3(*m_images);
    m_page5 = new ModuleInfo5(*m_images);
    m_page6 = new ModuleInfo6(*m_images);
    m_page7 = new ModuleInfo7(*m_images);
    m_page8 = new ModuleInfo8(*m_images);
    // The order here is the index in the stack and the step number in ShowStep, and it must match
    // kTitles. There is no ModuleInfo4, so from there on index and class number differ: step 4
    // shows ModuleInfo5 under the title of step 6.
    const std::array<TWizardPage *, 8> pages = {m_page0, m_page1, m_page2, m_page3, m_page5, m_page6, m_page7, m_page8};
    for (TWizardPage *page : pages) {
        m_pages->addWidget(page);
        connect(page, &TWizardPage::PreviewRequested, this, &ZarlendDlg::SendPreview);
    }
    connect(m_page0, &ModuleInfo0::PortChanged, this, [this](const QString &name) {
        // The link opens a port only when none is open, so a new name takes effect only after a
        // Close. Choosing the same port again leaves the line open.
        if (name != m_link->PortName()) {
            m_link->Close();
            m_link->SetPortName(name);
        }
    });
    connect(m_page1, &ModuleInfo1::EmptyScanChanged, m_page7, &ModuleInfo7::SetEmptyScan);
    connect(m_page8, &ModuleInfo8::TestRequested, this, &ZarlendDlg::OnOK);
    connect(m_download, &TScanDownload::Progress, this, [this](int minimum, int maximum, int value) {
        m_progress->setRange(minimum, maximum);
        m_progress->setValue(value);
    });
    connect(m_download, &TScanDownload::Finished, this, [this] { m_progress->setValue(m_progress->maximum()); });
    connect(about, &QPushButton::clicked, this, &ZarlendDlg::ShowAbout);
    connect(m_back, &QPushButton::clicked, this, &ZarlendDlg::OnBack);
    connect(m_next, &QPushButton::clicked, this, &ZarlendDlg::OnNext);
    connect(m_exit, &QPushButton::clicked, this, &ZarlendDlg::reject);

    // This emits PortChanged, so it has to follow the connection above, or the link would start
    // without a port name.
    m_page0->LoadPortChoice();
    // The signal reports changes only; the state the check box starts with is handed over here.
    m_page7->SetEmptyScan(m_page1->EmptyScan());
    // Pages are made active last, so nothing set during construction counts as an operator's
    // change.
    for (TWizardPage *page : pages)
        page->SetActive(true);
    ShowStep(0, false);
    resize(880, 560);
}

ZarlendDlg::~ZarlendDlg()
{
    // The link is a child object and would outlive m_images, which is destroyed with the members;
    // closing it here ends the traffic while the images still exist.
    m_link->Close();
}

void ZarlendDlg::ShowAbout()
{
    TMessageBoxes::Show(this, QStringLiteral("Zarlend\n版本 ") + WizardTexts::Version(),
                        WizardTexts::Text("Messages.AboutCaption", u"关于 Zarlend"), MB_OK | MB_ICONINFORMATION);
}

void ZarlendDlg::SendPreview()
{
    m_link->SendPreview(m_images->Preview());
}

void ZarlendDlg::OnNext()
{
    if (m_step >= 7)
        return;
    // This runs each time the first page is left, also after going back to it. The pages named
    // here are filled again so that their controls show the loaded values.
    if (m_step == 0) {
        m_images->Load();
        for (TWizardPage *page : {static_cast<TWizardPage *>(m_page1), static_cast<TWizardPage *>(m_page2),
                                  static_cast<TWizardPage *>(m_page5), static_cast<TWizardPage *>(m_page6)})
            page->Fill();
    }
    // The tracing tables hold 16 lines of at most 256 dots; no step past the wiring
    // count is taken with parameters the tracing cannot use.
    if (m_step == 5) {
        // An empty string means the geometry can be used; otherwise the text is shown and the step
        // stays at 5.
        if (const QString problem = m_images->GeometryProblem(); !problem.isEmpty()) {
            TMessageBoxes::Show(this, problem, QStringLiteral("Zarlend"), MB_OK | MB_ICONWARNING);
            return;
        }
    }
    ShowStep(m_step + 1, true);
}

void ZarlendDlg::OnBack()
{
    if (m_step <= 0)
        return;
    ShowStep(m_step - 1, true);
}

// Steps run from 0 to 7 and index kTitles unchecked; OnNext and OnBack keep them in range. With
// send false the page is shown and its command prepared, but the step change itself sends nothing.
void ZarlendDlg::ShowStep(int step, bool send)
{
    m_step = step;
    m_group->setTitle(QString::fromUtf8(kTitles[std::size_t(step)]));
    m_back->setEnabled(step > 0);
    m_next->setEnabled(step < 7);
    m_page7->SetTracingActive(step == 6);
    PreviewBlock &preview = m_images->Preview();
    bool sends = true;
    switch (step) {
    case 0:
    case 7:
        sends = false;
        break;
    case 2:
        // The reset selects the all-on pattern and sets its command without sending, so the board
        // gets one preview, from the end of this method.
        m_page2->ResetChoice();
        break;
    case 3:
        m_page3->ResetChoice();
        break;
    case 4:
        preview.SetCommand(PreviewBlock::ShowBasic);
        break;
    case 5:
        preview.SetCommand(PreviewBlock::ShowWiring);
        break;
    case 6:
        // The grid reset lights the first dot itself.
        sends = false;
        m_page7->ResetGrid();
        break;
    // Step 1 lands here: it sets no command of its own and sends the block with the command it
    // already holds.
    default:
        break;
    }
    m_pages->setCurrentIndex(step);
    if (send && sends) {
        preview.SetMarker(PreviewBlock::Marker);
        SendPreview();
    }
}

void ZarlendDlg::OnOK()
{
    // A non-null pointer means the save page is still open, and a second test must not start under
    // it.
    if (m_savePage)
        return;
    QString error;
    // The files must be written before the download starts; on failure neither the download nor
    // the save page begins.
    if (!m_images->WriteWorkingFiles(&error)) {
        TMessageBoxes::Show(this, WizardTexts::Text("Messages.OpenFileFail", u"打开文件失败!"),
                            WizardTexts::Text("Messages.Caption", u"提示"), MB_OK | MB_ICONERROR);
        return;
    }
    m_download->Start(TScanDownload::StepDone);
    m_savePage = new ModuleInfoA(*m_images, m_options.ScanSetFolder, m_options.ServerName, this);
    connect(m_savePage, &ModuleInfoA::PreviewRequested, this, &ZarlendDlg::SendPreview);
    connect(m_savePage, &QDialog::finished, this, [this] {
        // The page is the sender of this signal, so it is deleted later from the event loop and
        // not inside its own call. Clearing the pointer lets OnOK run again.
        m_savePage->deleteLater();
        m_savePage = nullptr;
        m_download->StartAfterCurrent(TScanDownload::StepFinalPreview);
    });
    // open() returns at once, unlike exec(), so the download goes on while the save page is shown;
    // the lambda above runs when it closes.
    m_savePage->open();
}
