/*
 * Searches for a control card by running one connection test per serial port, all started
 * together. Each entry in m_searches owns a port description and its worker, and leaves the list
 * only when that worker reports to HandleSearchResult. The first success cancels the other
 * workers, fills the success page and, if a screen is bound, writes the connection into it; if no
 * port answers, the fail page offers another pass. The dialog refuses to close while the list
 * still has entries, so a cancelled search has to report before closing works.
 */
#include "uDialogSearchCard.h"

#include "publish/uSerialPortNames.h"
#include "uDialogNetworkSetting.h"
#include "uDialogTexts.h"
#include "uDialogWidgets.h"
#include "uLogHandler.h"
#include "uMonitorInfo.h"
#include "manager/uSendProtocolHelper.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace DialogWidgets;

namespace {

// The rate every port is probed at, whatever a screen stores.
constexpr int kSearchBaudRate = 57600;

// The object name is the key by which ShowPage finds a page and CurrentPage reports it, so it has
// to match the names used there. The notebook owns the page.
QWidget *Page(QStackedWidget *notebook, const char *name)
{
    auto *page = new QWidget(notebook);
    page->setObjectName(QLatin1String(name));
    notebook->addWidget(page);
    return page;
}

QLabel *Title(const QString &text, QWidget *parent, const char *name)
{
    QLabel *label = Label(text, parent, name);
    QFont font = label->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TDlgSearchCard::TDlgSearchCard(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgSearchCard"));
    setWindowTitle(QStringLiteral("查屏"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    m_notebook = new QStackedWidget(this);
    m_notebook->setObjectName(QStringLiteral("NotebookSearchCard"));

    QWidget *searching = Page(m_notebook, "searchingPage");
    QPushButton *cancel = Button(QStringLiteral("取消(&C)"), searching, "btnCancel");
    auto *searchingLayout = new QVBoxLayout(searching);
    searchingLayout->addWidget(Title(QStringLiteral("正在查找控制卡......"), searching, "LabelSearching"));
    searchingLayout->addWidget(Label(QStringLiteral("如果您希望使用U盘更新控制卡中的信息，则可以取"), searching, "LabelSearchNote1"));
    searchingLayout->addWidget(Label(QStringLiteral("消此步，无需查找控制卡！"), searching, "LabelSearchNote2"));
    searchingLayout->addStretch(1);
    searchingLayout->addWidget(cancel, 0, Qt::AlignRight);

    QWidget *success = Page(m_notebook, "successPage");
    m_txtType = Label(QString(), success, "txtType");
    m_txtPort = Label(QString(), success, "txtPort");
    m_txtCardType = Label(QString(), success, "txtCardType");
    QPushButton *save = Button(QStringLiteral("保存并退出"), success, "btnSave");
    QPushButton *setMonitor = Button(QStringLiteral("设置屏体参数"), success, "btnSetMonitor");
    auto *form = new QFormLayout;
    form->addRow(Label(QStringLiteral("通讯模式："), success, "LabelType"), m_txtType);
    form->addRow(Label(QStringLiteral("端口号："), success, "LabelPort"), m_txtPort);
    form->addRow(Label(QStringLiteral("控制卡型号："), success, "LabelCardType"), m_txtCardType);
    auto *successLayout = new QVBoxLayout(success);
    successLayout->addWidget(Title(QStringLiteral("查找成功！"), success, "LabelSuccess"));
    successLayout->addLayout(form);
    successLayout->addStretch(1);
    successLayout->addLayout(ButtonRow({save, setMonitor}));

    QWidget *fail = Page(m_notebook, "failPage");
    QPushButton *again = Button(QStringLiteral("重新搜索"), fail, "btnSearchAgain");
    QPushButton *manual = Button(QStringLiteral("自定义"), fail, "btnManualSetting");
    auto *failGrid = new QGridLayout;
    failGrid->addWidget(again, 0, 0);
    failGrid->addWidget(Label(QStringLiteral("系统将自动增大时延后"), fail, "LabelAgainNote1"), 0, 1);
    failGrid->addWidget(Label(QStringLiteral("再次尝试扫描所有端口"), fail, "LabelAgainNote2"), 1, 1);
    failGrid->addWidget(manual, 2, 0);
    failGrid->addWidget(Label(QStringLiteral("手工指定通讯参数"), fail, "LabelManualNote"), 2, 1);
    failGrid->setColumnStretch(1, 1);
    auto *failLayout = new QVBoxLayout(fail);
    failLayout->addWidget(Title(QStringLiteral("查找失败！"), fail, "LabelFail"));
    failLayout->addLayout(failGrid);
    failLayout->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_notebook);
    setMinimumSize(420, 220);

    m_timerSearchCard = new QTimer(this);
    m_timerSearchCard->setObjectName(QStringLiteral("TimerSearchCard"));
    // The short single-shot delay returns control to the event loop, so the dialog can appear
    // before the search begins.
    m_timerSearchCard->setInterval(10);
    m_timerSearchCard->setSingleShot(true);
    connect(m_timerSearchCard, &QTimer::timeout, this, &TDlgSearchCard::StartSearch);
    connect(cancel, &QPushButton::clicked, this, &TDlgSearchCard::btnCancelClick);
    connect(again, &QPushButton::clicked, this, &TDlgSearchCard::btnSearchAgainClick);
    // Nothing is left to store at this point: HandleSearchResult wrote the connection into the
    // screen when the port answered. The caller gets the same result code as for a plain
    // rejection.
    connect(save, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    connect(setMonitor, &QPushButton::clicked, this, [this] { done(mrSetMonitor); });
    connect(manual, &QPushButton::clicked, this, [this] { done(mrManualSetting); });
    DialogTexts::Translate(this);
}

// Defined here because destroying the entries of m_searches needs the complete port and worker
// types.
TDlgSearchCard::~TDlgSearchCard() = default;

void TDlgSearchCard::SetMonitorInfo(TMonitorInfo *screen)
{
    m_screen = screen;
}

// Starts a search by itself only when none is running and no card was found, so showing the dialog
// again after a success keeps the result on display.
void TDlgSearchCard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_searches.empty() && !m_found)
        m_timerSearchCard->start();
}

QString TDlgSearchCard::CurrentPage() const
{
    return m_notebook->currentWidget()->objectName();
}

// A name that matches no page leaves the current page in place.
void TDlgSearchCard::ShowPage(const char *name)
{
    if (QWidget *page = m_notebook->findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly))
        m_notebook->setCurrentWidget(page);
}

void TDlgSearchCard::StartSearch()
{
    m_timerSearchCard->stop();
    // A new pass cannot begin until each worker of the last one has reported and been removed.
    if (!m_searches.empty())
        return;
    ShowPage("searchingPage");
    QStringList ports;
    GetSerialPortNames(ports);
    if (ports.isEmpty()) {
        ShowPage("failPage");
        return;
    }
    m_found = false;
    // The full count is set before the first worker starts, so an early failure cannot bring it to
    // zero while other ports are still to be asked.
    m_pending = static_cast<int>(ports.size());
    TLogHandler::Log(QStringLiteral("Search card, port count: %1").arg(ports.size()));
    for (const QString &port : ports) {
        TLogHandler::Log(QStringLiteral("Search card, port Name: %1").arg(port));
        TSearch search;
        // The worker's target holds a plain pointer to this object. Being on the heap, it keeps
        // its address when the entry is moved into the vector or the vector grows.
        search.Port = std::make_unique<TSerialPortParameterInfo>();
        search.Port->SetPortName(port);
        search.Port->SetBaudRate(kSearchBaudRate);
        SendProtocolHelper::TArguments arguments;
        arguments.Target = TTransportTarget::From(TProtocolType::SerialPort, search.Port.get());
        search.Worker = std::make_unique<SendProtocolHelper>(SendProtocolHelper::spcTestConnection, std::nullopt, arguments);
        search.Worker->SetTimeoutUnitMs(m_timeoutUnitMs);
        SendProtocolHelper *worker = search.Worker.get();
        // With the dialog as context the handler runs in the dialog's thread, so the list and the
        // counter need no lock, and the connection ends with the dialog. The worker pointer serves
        // as the key to find its entry again.
        connect(worker, &SendProtocolHelper::Completed, this, [this, worker](int command, const TProtocolResult &result) {
            HandleSearchResult(worker, command, result);
        });
        // The entry goes into the list before the worker starts, so that its report can find it.
        m_searches.push_back(std::move(search));
        worker->Start();
    }
}

// Handles the report of one worker: counts it, takes over the port if it is a success, chooses the
// page and finally drops the worker's entry.
void TDlgSearchCard::HandleSearchResult(SendProtocolHelper *worker, int command, const TProtocolResult &result)
{
    TLogHandler::Log(QStringLiteral("OnSendProtocolCompleted, resultcode: %1").arg(static_cast<int>(result.ResultCode)));
    --m_pending;
    const auto own = std::find_if(m_searches.begin(), m_searches.end(),
                                  [worker](const TSearch &search) { return search.Worker.get() == worker; });
    // The name is copied out, as the entry is erased at the end.
    const QString port = own != m_searches.end() ? own->Port->PortName() : QString();
    if (result.Succeeded() && command == SendProtocolHelper::spcTestConnection) {
        m_found = true;
        m_foundPort = port;
        for (TSearch &search : m_searches) {
            if (search.Worker.get() != worker)
                search.Worker->Cancel();
        }
        m_txtType->setText(ProtocolTypeText(TProtocolType::SerialPort));
        m_txtPort->setText(port);
        // Without a bound screen the card is shown and nothing is written.
        if (m_screen) {
            result.ApplyTo(m_screen->DisplayInfo(), m_screen->ControlCardInfo());
            TCommunicationParameter &c = m_screen->CommunicationParameter();
            c.SerialPortParameter().SetPortName(m_foundPort);
            // The card answered at the probing rate: a screen kept at its own rate would
            // miss the card it just found.
            c.SerialPortParameter().SetBaudRate(own != m_searches.end() ? own->Port->BaudRate() : kSearchBaudRate);
            c.SetProtocolType(TProtocolType::SerialPort);
            // The first pass runs with 6 and leaves this flag as it was; a card found with 12 or
            // 18 takes the screen off its default advanced parameters.
            if (m_delay > 6)
                m_screen->SetUseDefaultAdvancedParams(false);
            c.SetDelay(m_delay);
            m_txtCardType->setText(m_screen->ControlCardInfo().Model());
        } else {
            // Throwaway records serve only to get the model text out of the result.
            TDisplayInfo display;
            TControlCardInfo card;
            result.ApplyTo(display, card);
            m_txtCardType->setText(card.Model());
        }
        // Brings up the success page at once instead of waiting for the cancelled workers.
        m_pending = 0;
    }
    // With three ports, two failures take the count from 3 to 1 and the page stays; a third takes
    // it to 0 and shows the fail page. If the second port answers instead, the count is forced to
    // 0, and a late report from the third makes it -1, which is why the test is not for zero
    // alone; m_found keeps the success page up.
    if (m_pending <= 0)
        ShowPage(m_found ? "successPage" : "failPage");
    // The worker's report was its last act: it ends at once.
    if (own != m_searches.end()) {
        TLogHandler::Log(QStringLiteral("OnSendProtocolThreadTerminate"));
        m_searches.erase(own);
    }
}

// Only asks the workers to stop. The entries stay until their reports arrive, so the dialog does
// not close from here.
void TDlgSearchCard::btnCancelClick()
{
    for (TSearch &search : m_searches)
        search.Worker->Cancel();
}

// The delay goes from 6 to 12 to 18 and then stays at 18. HandleSearchResult stores the value
// reached in the screen when a card is found.
void TDlgSearchCard::btnSearchAgainClick()
{
    if (m_delay == 6)
        m_delay = 12;
    else if (m_delay == 12)
        m_delay = 18;
    StartSearch();
}

// QDialog's accept and reject, and so Escape and the window's close button, also end up here.
// While a search is still listed the request is dropped, not postponed, and has to be made again.
void TDlgSearchCard::done(int result)
{
    if (!CanClose())
        return;
    QDialog::done(result);
}
