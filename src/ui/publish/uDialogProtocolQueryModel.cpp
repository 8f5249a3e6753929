/*
 * Shows a card's model, version and serial number as the card itself reports them. The first show
 * with a screen set schedules a single query; a successful result is written into the screen and
 * then copied from there into the three labels. SetMonitorInfo has to come before the dialog is
 * shown, since a show without a screen asks nothing.
 */
#include "uDialogProtocolQueryModel.h"

#include "uDialogTexts.h"
#include "uDialogWidgets.h"
#include "uMonitorInfo.h"
#include "manager/uSendProtocolHelper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace DialogWidgets;

TDlgProtocolQueryModel::TDlgProtocolQueryModel(QWidget *parent) : TDlgProtocolBase(parent)
{
    setObjectName(QStringLiteral("DlgProtocolQueryModel"));
    setWindowTitle(QStringLiteral("请求型号"));
    m_txtModel = Label(QString(), this, "txtModel");
    m_txtVersion = Label(QString(), this, "txtVersion");
    m_txtSerial = Label(QString(), this, "txtSerial");
    // The labels start empty, so the width keeps room for the values until an answer arrives.
    for (QLabel *value : {m_txtModel, m_txtVersion, m_txtSerial})
        value->setMinimumWidth(180);
    m_btnOK = Button(QStringLiteral("确定"), this, "btnOK");
    m_btnOK->setDefault(true);

    auto *grid = new QGridLayout;
    grid->addWidget(Label(QStringLiteral("控制卡型号："), this, "LabelModel"), 0, 0);
    grid->addWidget(m_txtModel, 0, 1);
    grid->addWidget(Label(QStringLiteral("硬件代码版本："), this, "LabelVersion"), 1, 0);
    grid->addWidget(m_txtVersion, 1, 1);
    grid->addWidget(Label(QStringLiteral("唯一序列号："), this, "LabelSerial"), 2, 0);
    grid->addWidget(m_txtSerial, 2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(ButtonRow({m_btnOK}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_btnOK, &QPushButton::clicked, this, [this] { done(1); });
    DialogTexts::Translate(this);
}

void TDlgProtocolQueryModel::SetMonitorInfo(TMonitorInfo *screen)
{
    m_screen = screen;
}

void TDlgProtocolQueryModel::showEvent(QShowEvent *event)
{
    TDlgProtocolBase::showEvent(event);
    // One query per dialog object: the flag is set before the timer fires, so hiding and showing
    // again does not ask twice. A show without a screen leaves the flag clear, and a later show
    // can still ask.
    if (m_asked || !m_screen)
        return;
    m_asked = true;
    // Once the dialog is on the screen.
    QTimer::singleShot(0, this, [this] { RunCommand(SendProtocolHelper::spcQueryCardInfo, *m_screen); });
}

void TDlgProtocolQueryModel::SetControlsEnabled(bool enabled)
{
    m_btnOK->setEnabled(enabled);
}

void TDlgProtocolQueryModel::CommandSucceeded(int command, const TProtocolResult &result)
{
    if (command != SendProtocolHelper::spcQueryCardInfo || !m_screen)
        return;
    TControlCardInfo &card = m_screen->ControlCardInfo();
    // The labels below read from the card record, so the result has to be applied to it first.
    result.ApplyTo(m_screen->DisplayInfo(), card);
    m_txtModel->setText(card.Model());
    m_txtVersion->setText(card.Version());
    m_txtSerial->setText(card.Serial());
    // A GPRS screen keeps the device id it has, whatever serial number the card reports.
    if (m_screen->CommunicationParameter().ProtocolType() != TProtocolType::Gprs)
        m_screen->SetDeviceId(card.Serial());
}

// Nothing is written here on a failure: the labels and the screen's device id stay as they were.
void TDlgProtocolQueryModel::CommandFailed(int, const TProtocolResult &)
{
}
