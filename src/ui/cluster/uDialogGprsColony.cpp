// The GPRS cluster dialog: its form, the groups, the terminals and their rows, and the save
// on closing. The commands are in uDialogGprsColonyCommands.cpp.
#include "uDialogGprsColony.h"

#include "cluster/uGprsColonySettingsInfo.h"
#include "config/uSystemConfigHandler.h"
#include "language/uLanguageHandler.h"
#include "language/uMessageBoxes.h"
#include "publish/uDialogTexts.h"
#include "publish/uDialogWidgets.h"
#include "uColonyManager.h"
#include "uDialogColonyAddDevice.h"
#include "uLedFactory.h"
#include "manager/uSendProtocolHelper.h"
#include "colony/uSendFileThread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace DialogWidgets;

namespace {

// The captions stand in column order. Rows are written and read through the cell constants of
// TColonyManager, so a column that is moved or added here has to be moved or added there as well.
const char16_t *const kColumns[] = {u"序号", u"在线状态", u"屏幕名称", u"设备ID", u"卡型号", u"屏宽",
                                    u"屏高", u"单元板类型", u"亮度", u"定时开关", u"操作"};

} // namespace

// Builds the form, translates it, and only then fills it. The parameter has been moved from by the
// time the body runs, so the look-ups have to be used through m_screens.
TDlgGprsColony::TDlgGprsColony(TColonyScreens screens, QWidget *parent)
    : QDialog(parent), m_screens(std::move(screens))
{
    setObjectName(QStringLiteral("DlgGprsColony"));
    setWindowTitle(QStringLiteral("GPRS集群发送管理"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    BuildForm();
    DialogTexts::Translate(this);
    // Has to come after the translation: the menu copies the captions of the buttons once, and
    // would otherwise keep the untranslated ones.
    BuildPopupMenu();
    LoadGroups();
    if (m_screens.Names)
        m_cmbCloneScreens->addItems(m_screens.Names());
    if (m_cmbCloneScreens->count() > 0)
        m_cmbCloneScreens->setCurrentIndex(0);
}

TDlgGprsColony::~TDlgGprsColony()
{
    // A command still running ends here: a content build is waited for (it reads the
    // clones), the worker in progress is cancelled and waited for.
    m_build.waitForFinished();
    m_upload.reset();
    m_helper.reset();
}

QString TDlgGprsColony::Text(const QString &key, const QString &def) const
{
    return DialogTexts::Form(this, key, def);
}

QString TDlgGprsColony::Comm(const QString &key, const QString &def) const
{
    return DialogTexts::Comm(key, def);
}

// ---- form --------------------------------------------------------------------------------

void TDlgGprsColony::BuildForm()
{
    m_panelTop = BuildTopPanel();
    m_panelClient = new QWidget(this);
    m_panelClient->setObjectName(QStringLiteral("PanelClient"));
    m_listViewCards = new QTreeWidget(m_panelClient);
    m_listViewCards->setObjectName(QStringLiteral("ListViewCards"));
    m_listViewCards->setRootIsDecorated(false);
    m_listViewCards->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listViewCards->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listViewCards->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listViewCards->setContextMenuPolicy(Qt::CustomContextMenu);
    QStringList headers;
    for (const char16_t *column : kColumns)
        headers << QString::fromUtf16(column);
    m_listViewCards->setHeaderLabels(headers);
    m_listViewCards->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto *memo = new QPlainTextEdit(m_panelClient);
    memo->setObjectName(QStringLiteral("MemoNote"));
    memo->setFixedWidth(160);
    auto *client = new QHBoxLayout(m_panelClient);
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(m_listViewCards, 1);
    client->addWidget(memo);
    m_panelBottom = BuildBottomPanel();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panelTop);
    layout->addWidget(m_panelClient, 1);
    layout->addWidget(m_panelBottom);

    // Not added to the layout, so it floats over the panels without moving them; resizeEvent puts
    // it in the middle. As a child of the dialog and not of a panel it stays enabled while the
    // panels are disabled.
    m_panelProgress = new QFrame(this);
    m_panelProgress->setObjectName(QStringLiteral("PanelProgress"));
    m_panelProgress->setFrameShape(QFrame::StyledPanel);
    // Without a filled background the list underneath would show through the panel.
    m_panelProgress->setAutoFillBackground(true);
    m_progressBar = new QProgressBar(m_panelProgress);
    m_progressBar->setObjectName(QStringLiteral("ProgressBar"));
    auto *progress = new QVBoxLayout(m_panelProgress);
    progress->addWidget(m_progressBar);
    m_panelProgress->resize(320, 48);
    m_panelProgress->hide();

    // A double click hands its own row to the editor, so unlike the edit button it does not depend
    // on the selection.
    connect(m_listViewCards, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *row) {
        if (m_idle)
            EditTerminal(row);
    });
    connect(m_listViewCards, &QWidget::customContextMenuRequested, this, &TDlgGprsColony::PopupMenuListViewPopup);
    resize(980, 520);
}

// Creates the panel with the select-all box, the group list and the buttons that edit groups and
// terminals, and connects them to their handlers.
QWidget *TDlgGprsColony::BuildTopPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelTop"));
    m_chkSelectAll = new QCheckBox(QStringLiteral("全选"), panel);
    m_chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    m_cmbGroups = new QComboBox(panel);
    m_cmbGroups->setObjectName(QStringLiteral("cmbGroups"));
    m_cmbGroups->setMinimumWidth(140);
    QPushButton *addGroup = Button(QStringLiteral("添加群组"), panel, "btnAddGroup");
    QPushButton *deleteGroup = Button(QStringLiteral("删除群组"), panel, "btnDeleteGroup");
    QPushButton *addDevice = Button(QStringLiteral("添加终端"), panel, "btnAddDevice");
    QPushButton *editDevice = Button(QStringLiteral("修改终端"), panel, "btnEditDevice");
    QPushButton *deleteDevice = Button(QStringLiteral("删除终端"), panel, "btnDeleteDevice");
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_chkSelectAll);
    layout->addSpacing(12);
    layout->addWidget(Label(QStringLiteral("群组："), panel, "LabelGroups"));
    layout->addWidget(m_cmbGroups);
    for (QPushButton *button : {addGroup, deleteGroup, addDevice, editDevice, deleteDevice})
        layout->addWidget(button);
    layout->addStretch(1);

    // Uses clicked, which only the user causes, and passes the new state on to the rows now in the
    // list. Rows made later take the state of the box in AddRow.
    connect(m_chkSelectAll, &QCheckBox::clicked, this, [this](bool checked) {
        for (int i = 0; i < m_listViewCards->topLevelItemCount(); ++i)
            m_listViewCards->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    });
    // The activated signal is not raised by setCurrentIndex, so code that changes the group itself
    // has to call ShowGroup afterwards.
    connect(m_cmbGroups, &QComboBox::activated, this, &TDlgGprsColony::ShowGroup);
    connect(addGroup, &QPushButton::clicked, this, &TDlgGprsColony::btnAddGroupClick);
    connect(deleteGroup, &QPushButton::clicked, this, &TDlgGprsColony::btnDeleteGroupClick);
    connect(addDevice, &QPushButton::clicked, this, &TDlgGprsColony::btnAddDeviceClick);
    connect(editDevice, &QPushButton::clicked, this, &TDlgGprsColony::btnEditDeviceClick);
    connect(deleteDevice, &QPushButton::clicked, this, &TDlgGprsColony::btnDeleteDeviceClick);
    return panel;
}

// The radio buttons share one parent and so exclude each other; with the first one checked at the
// start, a command is chosen from the beginning. The button only runs what is chosen.
QWidget *TDlgGprsColony::BuildBottomPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelBottom"));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    QRadioButton *regular = Radio(QStringLiteral("常规组发送"), panel, "optRegularSend");
    regular->setChecked(true);
    layout->addWidget(regular);
    layout->addWidget(Radio(QStringLiteral("克隆组发送"), panel, "optCloneSend"));
    layout->addWidget(Radio(QStringLiteral("软件开机"), panel, "optOpenScreen"));
    layout->addWidget(Radio(QStringLiteral("软件关机"), panel, "optCloseScreen"));
    layout->addWidget(Radio(QStringLiteral("校时"), panel, "optTiming"));
    layout->addWidget(Radio(QStringLiteral("查询状态"), panel, "optQueryStatus"));
    QPushButton *send = Button(QStringLiteral("执行命令"), panel, "btnSendProtocol");
    layout->addWidget(send);
    layout->addStretch(1);
    layout->addWidget(Label(QStringLiteral("指定主屏幕："), panel, "LabelCloneScreen"));
    m_cmbCloneScreens = new QComboBox(panel);
    m_cmbCloneScreens->setObjectName(QStringLiteral("cmbCloneScreens"));
    m_cmbCloneScreens->setMinimumWidth(140);
    layout->addWidget(m_cmbCloneScreens);
    connect(send, &QPushButton::clicked, this, &TDlgGprsColony::btnSendProtocolClick);
    return panel;
}

// Builds the context menu of the list from the controls that already exist, so both panels must
// have been created. Controls are found by object name; if one is renamed without changing the
// name here, its menu item is left without a caption.
void TDlgGprsColony::BuildPopupMenu()
{
    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenuListView"));
    // Each item takes the translated caption of its button or radio button.
    const auto item = [this](const char *name, const char *control) {
        QAction *action = m_popupMenu->addAction(QString());
        action->setObjectName(QLatin1String(name));
        if (auto *source = findChild<QAbstractButton *>(QLatin1String(control)))
            action->setText(source->text());
        return action;
    };
    connect(item("mnuAddDevice", "btnAddDevice"), &QAction::triggered, this, &TDlgGprsColony::btnAddDeviceClick);
    connect(item("mnuEditDevice", "btnEditDevice"), &QAction::triggered, this, &TDlgGprsColony::btnEditDeviceClick);
    connect(item("mnuDeleteDevice", "btnDeleteDevice"), &QAction::triggered, this,
            &TDlgGprsColony::btnDeleteDeviceClick);
    m_popupMenu->addSeparator();
    const struct
    {
        const char *menu;
        const char *radio;
    } commands[] = {{"mnuRegularSend", "optRegularSend"},
                    {"mnuCloneSend", "optCloneSend"},
                    {"mnuOpenScreen", "optOpenScreen"},
                    {"mnuCloseScreen", "optCloseScreen"},
                    {"mnuTiming", "optTiming"},
                    {"mnuQueryStatus", "optQueryStatus"}};
    for (const auto &command : commands) {
        const QString radio = QLatin1String(command.radio);
        // Choosing a command in the menu checks the matching radio button and then takes the same
        // path as the button, so the bottom panel shows which command was started. The name is
        // captured by value because the table is gone by the time an item is chosen.
        connect(item(command.menu, command.radio), &QAction::triggered, this, [this, radio] {
            if (auto *button = findChild<QRadioButton *>(radio))
                button->setChecked(true);
            btnSendProtocolClick();
        });
    }
}

// Editing and deleting need a selected row, so their items follow the selection each time the menu
// opens. Adding a terminal and the commands stay available without one.
void TDlgGprsColony::PopupMenuListViewPopup(const QPoint &at)
{
    if (!m_idle)
        return;
    const bool selected = !m_listViewCards->selectedItems().isEmpty();
    for (const char *name : {"mnuEditDevice", "mnuDeleteDevice"})
        if (QAction *action = m_popupMenu->findChild<QAction *>(QLatin1String(name)))
            action->setEnabled(selected);
    // The list reports the position relative to its viewport, below the header, and the mapping
    // has to start from there as well.
    m_popupMenu->popup(m_listViewCards->viewport()->mapToGlobal(at));
}

void TDlgGprsColony::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Centres the floating panel. In a dialog of 980 by 520 the panel of 320 by 48 is placed at
    // 330, 236.
    m_panelProgress->move((width() - m_panelProgress->width()) / 2, (height() - m_panelProgress->height()) / 2);
}

// Switches the whole dialog between editing and a running command. The flag is kept besides the
// disabled panels because the handlers test it themselves, including when they are reached through
// the menu.
void TDlgGprsColony::SetIdle(bool value)
{
    m_idle = value;
    for (QWidget *panel : {m_panelTop, m_panelClient, m_panelBottom})
        panel->setEnabled(value);
    m_panelProgress->setVisible(!value);
    // The panel lies over its sibling panels and has to be the topmost of them to be seen.
    if (!value)
        m_panelProgress->raise();
}

// Accepting, cancelling and closing the window all arrive here, so returning early keeps the
// dialog open for as long as a command runs. The editing methods only set m_modified; the groups
// are handed to the configuration once, at this point.
void TDlgGprsColony::done(int result)
{
    if (!m_idle)
        return;
    if (m_modified) {
        if (TSystemConfigHandler *config = TSystemConfigHandler::Global())
            config->SaveGprsGroups(m_groups);
        m_modified = false;
    }
    QDialog::done(result);
}

// ---- groups and rows -------------------------------------------------------------------

void TDlgGprsColony::LoadGroups()
{
    m_groups.Reload();
    const TColonyCardGroupInfo all{0, Text(QStringLiteral("Messages.AllScreens"), QStringLiteral("全部屏幕"))};
    // Id 0 is the group of all terminals. If the loaded groups have it, its entry is replaced so
    // that the name follows the present language; if not, it goes to the front, so that loaded ids
    // 3 and 5 become 0, 3, 5.
    const int at = m_groups.IndexOfGroup(0);
    if (at >= 0)
        m_groups.Groups[at] = all;
    else
        m_groups.Groups.prepend(all);
    m_cmbGroups->clear();
    for (const TColonyCardGroupInfo &group : std::as_const(m_groups.Groups))
        m_cmbGroups->addItem(group.Name);
    if (m_cmbGroups->count() > 0) {
        m_cmbGroups->setCurrentIndex(0);
        ShowGroup(0);
    }
}

// Rebuilds the rows from the cards of one group, or from all cards for id 0. An index outside the
// groups, such as the -1 of an empty combo box, leaves the list as it is. Text that was written
// only into the old rows, and pointers to those rows, are lost.
void TDlgGprsColony::ShowGroup(int index)
{
    if (index < 0 || index >= m_groups.Groups.size())
        return;
    const std::int32_t id = m_groups.GetGroupId(index);
    m_listViewCards->clear();
    for (const auto &card : m_groups.Cards)
        if (id == 0 || card->GroupId == id)
            AddRow(*card);
}

void TDlgGprsColony::AddRow(const TColonyCardInfo &card)
{
    TColonyManager::AddCardRow(*m_listViewCards, card, m_chkSelectAll->isChecked());
}

// The id shown in the row is the link from a row to its card. No row gives an empty id.
QString TDlgGprsColony::GetRowDeviceId(const QTreeWidgetItem *row)
{
    return row ? row->text(TColonyManager::ccDeviceId) : QString();
}

QString TDlgGprsColony::GetRowScreenName(const QTreeWidgetItem *row)
{
    return row ? row->text(TColonyManager::ccScreenName) : QString();
}

// Counts checked rows and not distinct ids, since a row adds its text to the list even when that
// text is empty.
int TDlgGprsColony::CountCheckedRows() const
{
    return static_cast<int>(GetCheckedDeviceIds().size());
}

// Collects one column of the checked rows from top to bottom. Nothing is skipped for being empty,
// so the ids and the screen names taken from an unchanged list match by position. Only the rows of
// the group now shown are seen.
QStringList TDlgGprsColony::CheckedCells(int cell) const
{
    QStringList texts;
    for (int i = 0; i < m_listViewCards->topLevelItemCount(); ++i)
        if (m_listViewCards->topLevelItem(i)->checkState(0) == Qt::Checked)
            texts << m_listViewCards->topLevelItem(i)->text(cell);
    return texts;
}

QStringList TDlgGprsColony::GetCheckedDeviceIds() const
{
    return CheckedCells(TColonyManager::ccDeviceId);
}

QStringList TDlgGprsColony::GetCheckedScreenNames() const
{
    return CheckedCells(TColonyManager::ccScreenName);
}

void TDlgGprsColony::ClearColumn(int cell)
{
    for (int i = 0; i < m_listViewCards->topLevelItemCount(); ++i)
        m_listViewCards->topLevelItem(i)->setText(cell, QString());
}

// Accepts a null row, so the result of a row search can be passed on without a test.
void TDlgGprsColony::SetRowOnline(QTreeWidgetItem *row, bool online)
{
    if (!row)
        return;
    row->setText(TColonyManager::ccOnline, online ? Text(QStringLiteral("Messages.StatusOnline"), QStringLiteral("在线"))
                                                  : Text(QStringLiteral("Messages.StatusOffline"), QStringLiteral("不在线")));
}

// Writes to whichever rows show the id. If its terminal is not in the group now shown, no row
// matches and the text is dropped.
void TDlgGprsColony::SetRowOperationText(const QString &id, const QString &text)
{
    for (int i = 0; i < m_listViewCards->topLevelItemCount(); ++i)
        if (GetRowDeviceId(m_listViewCards->topLevelItem(i)) == id)
            m_listViewCards->topLevelItem(i)->setText(TColonyManager::ccOperation, text);
}

void TDlgGprsColony::ShowServerUnreachable()
{
    ShowWarning(this, Comm(QStringLiteral("Comm.ConnectColonyServerFail"), QStringLiteral("无法连接集群服务器。")),
                windowTitle());
}

// Ignores case, so "north" counts as taken when "North" exists. The search covers the combo box
// from its first entry, so the name of the group of all terminals cannot be used again either.
bool TDlgGprsColony::GroupNameExists(const QString &name) const
{
    for (int i = 0; i < m_cmbGroups->count(); ++i)
        if (m_cmbGroups->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Asks again until the name is free. Cancelling the input gives an empty text, so cancelling and
// entering only spaces both leave without a change.
void TDlgGprsColony::btnAddGroupClick()
{
    if (!m_idle)
        return;
    for (;;) {
        const QString name = QInputDialog::getText(this, Text(QStringLiteral("Messages.AddGroupCaption"), QStringLiteral("添加群组")),
                                                   Text(QStringLiteral("Messages.AddGroupPrompt"), QStringLiteral("请输入群组名称：")))
                                 .trimmed();
        if (name.isEmpty())
            return;
        if (GroupNameExists(name)) {
            ShowWarning(this, Text(QStringLiteral("Messages.AddGroupExists"), QStringLiteral("群组名称已存在！")), windowTitle());
            continue;
        }
        m_groups.AddGroup(name);
        // The new name goes to the end of the combo box, and its index is later used to look up
        // the group id, so it must match the group's place in m_groups.
        m_cmbGroups->addItem(name);
        m_cmbGroups->setCurrentIndex(m_cmbGroups->count() - 1);
        // Setting the index by code raises no activated signal, so the list is switched to the new
        // group explicitly.
        ShowGroup(m_cmbGroups->currentIndex());
        m_modified = true;
        return;
    }
}

void TDlgGprsColony::btnDeleteGroupClick()
{
    const int index = m_cmbGroups->currentIndex();
    if (!m_idle || index <= 0)
        return; // the first entry is the group of all terminals
    if (AskYesNo(this, Text(QStringLiteral("Messages.ConfDeleteGroup"), QStringLiteral("确认要删除该群组吗？")), windowTitle())
        != IDYES)
        return;
    // The id has to be read before the combo box changes, while the index still stands for the
    // group being deleted. Group and entry are then removed together, so that the later indices of
    // both move up alike.
    m_groups.DeleteGroup(m_groups.GetGroupId(index));
    m_cmbGroups->removeItem(index);
    // Keeps the position, which now holds the following group, or steps back at the end. Deleting
    // entry 3 of four leaves three, and min(3, 2) selects entry 2.
    m_cmbGroups->setCurrentIndex(std::min(index, m_cmbGroups->count() - 1));
    ShowGroup(m_cmbGroups->currentIndex());
    m_modified = true;
}

// Gives the screens that have no terminal yet, in the order of the look-up. A screen is compared
// with terminals of all groups, not only those shown. Without a look-up the result is empty, which
// the add button reports as no screen to add.
QStringList TDlgGprsColony::FreeScreenNames() const
{
    QStringList names;
    for (const QString &name : m_screens.Names ? m_screens.Names() : QStringList())
        if (!m_groups.FindCardByName(name))
            names << name;
    return names;
}

// Builds the record of a new terminal but does not add it to the groups. Model, size and the other
// values are copied from the screen at this moment; if the name finds no screen they keep their
// defaults, while id, group, name and GPRS settings are still set.
std::unique_ptr<TColonyCardInfo> TDlgGprsColony::NewTerminal(const QString &id, const QString &screenName,
                                                             int groupIndex) const
{
    auto card = std::make_unique<TColonyCardInfo>();
    card->Id = id;
    // With no group selected the index is -1, which is raised to 0 and so means the first entry.
    card->GroupId = m_groups.GetGroupId(std::max(groupIndex, 0));
    card->Name = screenName;
    if (const TLedFactory *screen = m_screens.Find ? m_screens.Find(screenName) : nullptr) {
        const TMonitorInfo &monitor = screen->MonitorInfo();
        card->Model = monitor.ControlCardInfo().Model();
        card->Width = monitor.Width();
        card->Height = monitor.Height();
        card->ScanSetIndex = monitor.ScanSetIndex();
        card->CommunicationType = static_cast<int>(monitor.CommunicationParameter().ProtocolType());
        card->BrightValue = monitor.DisplayInfo().BrightValue();
        // Negative is "enabled" wherever the value is shown or read back.
        card->IsTimingSwitchScreen = monitor.DisplayInfo().EnableAutoOpenScreen() ? -1 : 0;
        // The storage size is a 64-bit number and the field holds 32 bits, so it is capped before
        // the cast: 4294967296 becomes 2147483647 and does not wrap round to 0.
        card->Capcity = static_cast<std::int32_t>(std::min<qint64>(monitor.ControlCardInfo().StorageSize(), INT32_MAX));
    }
    GprsColonySettingsInfo::Global().ApplyTo(*card->GprsParameter);
    return card;
}

// Keeps the order of the combo box, so that an index chosen in the terminal editor can be used
// directly as a group index here.
QStringList TDlgGprsColony::GroupNames() const
{
    QStringList names;
    for (int i = 0; i < m_cmbGroups->count(); ++i)
        names << m_cmbGroups->itemText(i);
    return names;
}

void TDlgGprsColony::btnAddDeviceClick()
{
    if (!m_idle)
        return;
    const QStringList names = FreeScreenNames();
    if (names.isEmpty()) {
        ShowWarning(this, Text(QStringLiteral("Messages.NoScreen"), QStringLiteral("无屏幕可添加！")), windowTitle());
        return;
    }
    // Created once outside the loop, so after the message about an id in use the editor opens
    // again with the values already entered.
    TDlgColonyAddDevice editor(m_screens, this);
    editor.SetGroups(GroupNames(), m_cmbGroups->currentIndex());
    // Selects the first free screen; when the editor appears it offers that screen's own device id
    // in the empty field.
    editor.SetScreenNames(names, 0, true);
    for (;;) {
        if (editor.exec() != QDialog::Accepted)
            return;
        // The editor checks only the form of an id. Whether it is already in use, in whatever
        // group, is known only here.
        if (!m_groups.FindCardById(editor.DeviceId()))
            break;
        ShowWarning(this, Text(QStringLiteral("Messages.DeviceIdExists"), QStringLiteral("终端ID已存在！")), windowTitle());
    }
    // The groups take over the record through the unique_ptr; the returned pointer is used only to
    // make the row.
    const TColonyCardInfo *card =
        m_groups.AddCard(NewTerminal(editor.DeviceId(), editor.ScreenName(), editor.GroupIndex()));
    AddRow(*card);
    m_modified = true;
}

void TDlgGprsColony::btnEditDeviceClick()
{
    if (!m_idle)
        return;
    QTreeWidgetItem *row = m_listViewCards->currentItem();
    // The current row need not be selected: a click with Ctrl can take the selection away and
    // leave the row current. Both are asked for, so the row edited is one the user sees marked.
    if (!row || !row->isSelected()) {
        ShowInformation(this, Text(QStringLiteral("Messages.NoItemSelected"), QStringLiteral("请选择终端！(鼠标点击所在行选择)")),
                        windowTitle());
        return;
    }
    EditTerminal(row);
}

// Lets the user move a terminal to another group; its id and screen are shown but locked. A row
// without a card, or a null row, does nothing.
void TDlgGprsColony::EditTerminal(QTreeWidgetItem *row)
{
    TColonyCardInfo *card = m_groups.FindCardById(GetRowDeviceId(row));
    if (!card)
        return;
    TDlgColonyAddDevice editor(m_screens, this);
    editor.SetDeviceId(card->Id, false);
    editor.SetGroups(GroupNames(), m_groups.GetGroupIndex(card->GroupId));
    editor.SetScreenNames({card->Name}, 0, false);
    if (editor.exec() != QDialog::Accepted)
        return;
    const std::int32_t group = m_groups.GetGroupId(std::max(editor.GroupIndex(), 0));
    // Confirming without a new group is no change, so the groups are not marked for saving.
    if (group == card->GroupId)
        return;
    card->GroupId = group;
    // In the view of a single group the moved terminal has to disappear, so the list is rebuilt,
    // and the row passed in no longer exists after that. The view of all terminals keeps the row
    // as it is.
    if (m_cmbGroups->currentIndex() > 0)
        ShowGroup(m_cmbGroups->currentIndex());
    m_modified = true;
}

// Works on the selected rows; the check boxes play no part here. An empty list returns silently,
// while a list without a selection brings a hint.
void TDlgGprsColony::btnDeleteDeviceClick()
{
    if (!m_idle || m_listViewCards->topLevelItemCount() == 0)
        return;
    const QList<QTreeWidgetItem *> rows = m_listViewCards->selectedItems();
    if (rows.isEmpty()) {
        ShowInformation(this, Text(QStringLiteral("Messages.NoItemSelected"), QStringLiteral("请选择终端！(鼠标点击所在行选择)")),
                        windowTitle());
        return;
    }
    if (AskYesNo(this, Text(QStringLiteral("Messages.ConfDeleteDevice"), QStringLiteral("确认要删除选择的终端吗？")), windowTitle())
        != IDYES)
        return;
    // The rows come from a copy of the selection, so deleting them does not disturb the loop. The
    // id must be read before the row is deleted, and deleting an item also takes it out of the
    // list.
    for (QTreeWidgetItem *row : rows) {
        m_groups.DeleteCard(GetRowDeviceId(row));
        delete row;
    }
    m_modified = true;
}
