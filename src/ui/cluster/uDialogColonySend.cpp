/*
 * Lists the control cards that the cluster server reports. The first show event sends the card
 * list request through the base class, whose answer comes back to HandleAnswer and is turned by
 * ShowCards into card records, table rows and entries of the main screen box. The records are
 * owned by one vector and found by id through a hash of plain pointers, so the two have to be
 * renewed together. A row's check box and its record's Selected flag are kept equal, both when the
 * row is made and when the user clicks it.
 */
#include "uDialogColonySend.h"

#include "cluster/uColonyCardInfo.h"
#include "colony/uColonyAnswer.h"
#include "language/uLanguageHandler.h"
#include "publish/uDialogTexts.h"
#include "publish/uDialogWidgets.h"
#include "uColonyManager.h"
#include "frames/uProtocolHelper.h"
#include "uProtocolResult.h"
#include "manager/uSendProtocolHelper.h"
#include "config/uSystemConfigHandler.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace DialogWidgets;

namespace {

const char16_t *const kColumns[] = {u"状态", u"名称", u"型号", u"屏宽", u"屏高", u"单元板类型", u"通讯方式", u"亮度", u"定时开关"};

// The note beside the list, line by line.
const char16_t *const kNote[] = {u"说明：", u"", u"1、只有通讯模式为网口或GPRS时", u"，才可以加入群组。",
                                 u"2、克隆组发送：发送时，将主屏", u"", u"幕的数据发送到组内所有屏幕上",
                                 u"，使用克隆发送时，要求组内所", u"有屏幕尺寸、参数均一致。发送", u"前需指定主屏幕。",
                                 u"3、常规组发送：降个字屏幕的数", u"", u"据发送到对应的屏幕上。"};

// The language handler names the type when there is one; the built-in names serve only without it.
// There type 1 gives the second name, while -1 or 4 falls outside the four entries and gives the
// text for unknown.
QString CommTypeText(int type)
{
    const TLanguageHandler *language = TLanguageHandler::Global();
    if (language)
        return language->GetProtocolTypeName(type);
    static const char16_t *const names[] = {u"串口", u"网口", u"网口直连", u"GPRS"};
    return type >= 0 && type < 4 ? QString::fromUtf16(names[type]) : QStringLiteral("未知");
}

} // namespace

TDlgColonySend::TDlgColonySend(QWidget *parent) : TDlgColonyServer(parent)
{
    setObjectName(QStringLiteral("DlgColonySend"));
    setWindowTitle(QStringLiteral("集群发送管理"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    m_chkSelectAll = new QCheckBox(QStringLiteral("全选"), this);
    m_chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));

    m_listViewCards = new QTreeWidget(this);
    m_listViewCards->setObjectName(QStringLiteral("ListViewCards"));
    m_listViewCards->setRootIsDecorated(false);
    m_listViewCards->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listViewCards->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList headers;
    for (const char16_t *column : kColumns)
        headers << QString::fromUtf16(column);
    m_listViewCards->setHeaderLabels(headers);
    m_listViewCards->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_listViewCards->setMinimumSize(640, 260);

    auto *note = new QPlainTextEdit(this);
    note->setObjectName(QStringLiteral("MemoNote"));
    note->setReadOnly(true);
    QStringList lines;
    for (const char16_t *line : kNote)
        lines << QString::fromUtf16(line);
    note->setPlainText(lines.join(QLatin1Char('\n')));
    note->setFixedWidth(220);

    // The cluster server's commands are not offered here: these stay for the layout and
    // the language files.
    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("PanelBottom"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    QRadioButton *regular = Radio(QStringLiteral("常规组发送"), bottom, "optRegularSend");
    regular->setChecked(true);
    bottomLayout->addWidget(regular);
    bottomLayout->addWidget(Radio(QStringLiteral("克隆组发送"), bottom, "optCloneSend"));
    bottomLayout->addWidget(Radio(QStringLiteral("软件开机"), bottom, "optOpenScreen"));
    bottomLayout->addWidget(Radio(QStringLiteral("软件关机"), bottom, "optCloseScreen"));
    bottomLayout->addWidget(Radio(QStringLiteral("校时"), bottom, "optTiming"));
    bottomLayout->addStretch(1);
    bottomLayout->addWidget(Label(QStringLiteral("指定主屏幕："), bottom, "LabelCloneScreen"));
    m_cmbCloneScreens = new QComboBox(bottom);
    m_cmbCloneScreens->setObjectName(QStringLiteral("cmbCloneScreens"));
    m_cmbCloneScreens->setMinimumWidth(140);
    bottomLayout->addWidget(m_cmbCloneScreens);
    m_btnSendProtocol = Button(QStringLiteral("执行命令"), bottom, "btnSendProtocol");
    bottomLayout->addWidget(m_btnSendProtocol);
    // Explicitly off, so enabling the form again leaves them off.
    for (QWidget *control : bottom->findChildren<QWidget *>())
        control->setEnabled(false);

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_listViewCards, 1);
    middle->addWidget(note);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_chkSelectAll);
    layout->addLayout(middle, 1);
    layout->addWidget(bottom);

    // The signal comes for a change in whichever column, so the filter lets through only the one
    // that carries the check box.
    connect(m_listViewCards, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem *item, int column) {
                if (column == ccState)
                    ListViewCardsItemChecked(item);
            });
    DialogTexts::Translate(this);
}

// Defined here and not in the header, where TColonyCardInfo is only declared: destroying the
// vector of unique_ptr needs the whole type.
TDlgColonySend::~TDlgColonySend() = default;

// The pointer belongs to m_cards and holds only until the next card list is shown, so callers
// should look the card up again and not keep it.
TColonyCardInfo *TDlgColonySend::Card(const QString &id) const
{
    return m_cardsById.value(id, nullptr);
}

// A dialog can get several show events in its life; only the first one asks the server.
void TDlgColonySend::showEvent(QShowEvent *event)
{
    TDlgColonyServer::showEvent(event);
    if (m_asked)
        return;
    // Set before the request and not taken back when it fails, so hiding and showing the dialog
    // does not send the request again.
    m_asked = true;
    const TSystemConfigHandler *config = TSystemConfigHandler::Global();
    Request(SendProtocolHelper::spcColonyCardList, config ? config->ColonyClient() : ColonyClientInfo());
}

// For a posted command only the result '0' counts as success; whatever else ResultOf gives is
// reported as a failure.
void TDlgColonySend::HandleAnswer(int command, const TProtocolResult &result)
{
    if (command == SendProtocolHelper::spcColonyCardList) {
        ShowCards(ProtocolHelper::BytesToString(result.Data));
    } else if (command == SendProtocolHelper::spcColonyPostFile) {
        if (TColonyAnswer::ResultOf(result.Data) == u'0')
            Warn(QStringLiteral("Comm.SendColonyCommandSuccess"), QStringLiteral("执行集群命令成功。"));
        else
            Warn(QStringLiteral("Comm.SendColonyCommandFail"), QStringLiteral("执行集群命令失败。"));
    }
}

// Replaces the whole list with the one in the answer. A blank answer only brings the message and
// returns before anything is cleared, so an earlier list stays usable.
void TDlgColonySend::ShowCards(const QString &answer)
{
    if (answer.trimmed().isEmpty()) {
        Warn(QStringLiteral("Comm.ColonyServerNoCards"), QStringLiteral("集群服务器上还没有记录控制卡列表。"));
        return;
    }
    m_listViewCards->clear();
    m_cmbCloneScreens->clear();
    // The hash points into m_cards, and the assignment below destroys the old records. Emptying it
    // first means that no look-up can meet a pointer to a destroyed card.
    m_cardsById.clear();
    m_cards = TColonyAnswer::ReadCardList(answer);
    for (const auto &card : m_cards) {
        // The record has to be in the hash before AddRow runs, because AddRow finds it there by id
        // to set its Selected flag. If an id comes twice, the later record takes its place in the
        // hash.
        m_cardsById.insert(card->Id, card.get());
        AddRow(*card);
        m_cmbCloneScreens->addItem(card->Id);
    }
}

// Makes one row and gives it the present state of the select-all box. The card's id is also kept
// as user data of the first column, which is how a click finds its way back to the record.
void TDlgColonySend::AddRow(const TColonyCardInfo &card)
{
    // Setting flags, texts and the check state would each raise itemChanged and run the check
    // handler on a half-filled row. Only the widget's signals are held back; its model still tells
    // the view to draw the row.
    const QSignalBlocker quiet(m_listViewCards);
    auto *item = new QTreeWidgetItem(m_listViewCards);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setData(ccState, Qt::UserRole, card.Id);
    // The item joined the tree in its constructor and is already counted, so the first row is
    // numbered 1.
    item->setText(ccState, QString::number(m_listViewCards->topLevelItemCount()));
    item->setText(ccName, card.Id);
    item->setText(ccModel, card.Model);
    item->setText(ccWidth, QString::number(card.Width));
    item->setText(ccHeight, QString::number(card.Height));
    item->setText(ccScanSet, TColonyManager::ScanSetCaption(card.ScanSetIndex));
    item->setText(ccCommType, CommTypeText(card.CommunicationType));
    item->setText(ccBrightness, TColonyManager::BrightnessText(card.BrightValue));
    item->setText(ccTimedOnOff, TColonyManager::TimedOnOffText(card.IsTimingSwitchScreen));
    const bool checked = m_chkSelectAll->isChecked();
    item->setCheckState(ccState, checked ? Qt::Checked : Qt::Unchecked);
    // The signal that would normally carry the check state to the record is blocked here, so the
    // flag is written directly.
    if (TColonyCardInfo *record = Card(card.Id))
        record->Selected = checked;
}

// Reads the id from the user data and not from the visible text, which in this column is only the
// row number. A row whose id has no record changes nothing.
void TDlgColonySend::ListViewCardsItemChecked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    if (TColonyCardInfo *card = Card(item->data(ccState, Qt::UserRole).toString()))
        card->Selected = item->checkState(ccState) == Qt::Checked;
}
