/*
 * Sets the card's brightness mode and level through a working copy of the screen. The radio
 * buttons and the slider change only the copy, so cancelling before a send leaves the screen
 * untouched. Sending copies the two brightness values into the screen and runs the command on the
 * copy; the outcome then goes into both as the brightness status, 1 for success and 2 for failure.
 */
#include "uDialogProtocolSetLight.h"

#include "uDialogTexts.h"
#include "uDialogWidgets.h"
#include "uMonitorInfo.h"
#include "manager/uSendProtocolHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace DialogWidgets;

TDlgProtocolSetLight::TDlgProtocolSetLight(QWidget *parent)
    : TDlgProtocolBase(parent), m_copy(std::make_unique<TMonitorInfo>())
{
    setObjectName(QStringLiteral("DlgProtocolSetLight"));
    setWindowTitle(QStringLiteral("亮度调节"));
    m_optAuto = new QRadioButton(QStringLiteral("自动感应"), this);
    m_optAuto->setObjectName(QStringLiteral("optAuto"));
    m_optManual = new QRadioButton(QStringLiteral("手动调节"), this);
    m_optManual->setObjectName(QStringLiteral("optManual"));
    m_optManual->setChecked(true);
    m_tbLightValue = new QSlider(Qt::Horizontal, this);
    m_tbLightValue->setObjectName(QStringLiteral("tbLightValue"));
    m_tbLightValue->setRange(0, 15);
    m_tbLightValue->setValue(15);
    m_tbLightValue->setTickPosition(QSlider::TicksBelow);
    m_tbLightValue->setTickInterval(1);
    m_tbLightValue->setPageStep(1);
    m_tbLightValue->setMinimumWidth(240);
    m_btnOK = Button(QStringLiteral("发送(&S)"), this, "btnOK");
    m_btnCancel = Button(QStringLiteral("取消(&C)"), this, "btnCancel");
    m_btnOK->setDefault(true);

    auto *radios = new QHBoxLayout;
    radios->addWidget(m_optAuto);
    radios->addWidget(m_optManual);
    radios->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(radios);
    layout->addWidget(m_tbLightValue);
    layout->addWidget(HelpNote(QStringLiteral("如使用U盘调整亮度/校时/定时开关，请在导出USB时设置参数"), this));
    layout->addLayout(ButtonRow({m_btnOK, m_btnCancel}));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The radio buttons use clicked, which setChecked does not emit, so filling the dialog in
    // SetMonitorInfo does not write the mode back. The slider's valueChanged does fire from code:
    // a stored 7 moves it from 15 to 7 and the handler writes the same 7 into the copy. Moving the
    // slider leaves the automatic flag alone.
    connect(m_optAuto, &QRadioButton::clicked, this, [this] { m_copy->DisplayInfo().SetAutoBright(1); });
    connect(m_optManual, &QRadioButton::clicked, this, [this] { m_copy->DisplayInfo().SetAutoBright(0); });
    connect(m_tbLightValue, &QSlider::valueChanged, this, [this](int value) { m_copy->DisplayInfo().SetBrightValue(value); });
    connect(m_btnOK, &QPushButton::clicked, this, &TDlgProtocolSetLight::btnOKClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogTexts::Translate(this);
}

// Defined here because std::unique_ptr needs the complete TMonitorInfo to delete the copy.
TDlgProtocolSetLight::~TDlgProtocolSetLight() = default;

// Replaces the whole working copy, so choices made earlier but not sent are lost. A null screen
// leaves the copy and the controls as they are and makes btnOKClick do nothing.
void TDlgProtocolSetLight::SetMonitorInfo(TMonitorInfo *screen)
{
    m_screen = screen;
    if (!screen)
        return;
    m_copy->Assign(*screen);
    const TDisplayInfo &display = m_copy->DisplayInfo();
    (display.AutoBright() ? m_optAuto : m_optManual)->setChecked(true);
    m_tbLightValue->setValue(display.BrightValue());
}

// Carries over the mode and the level only; other fields of the screen are not touched. Callers
// check m_screen for null first.
void TDlgProtocolSetLight::CopyBrightnessToScreen()
{
    m_screen->DisplayInfo().SetAutoBright(m_copy->DisplayInfo().AutoBright());
    m_screen->DisplayInfo().SetBrightValue(m_copy->DisplayInfo().BrightValue());
}

void TDlgProtocolSetLight::btnOKClick()
{
    if (!m_screen)
        return;
    // Done before sending, so after a failure the screen already holds the values that status 2
    // refers to.
    CopyBrightnessToScreen();
    RunCommand(SendProtocolHelper::spcSetBrightness, *m_copy);
}

void TDlgProtocolSetLight::SetControlsEnabled(bool enabled)
{
    for (QWidget *control : std::initializer_list<QWidget *>{m_optAuto, m_optManual, m_tbLightValue, m_btnOK, m_btnCancel})
        control->setEnabled(enabled);
}

void TDlgProtocolSetLight::CommandSucceeded(int command, const TProtocolResult &)
{
    if (command != SendProtocolHelper::spcSetBrightness || !m_screen)
        return;
    m_copy->SetBrightnessStatus(1);
    m_screen->SetBrightnessStatus(1);
    CopyBrightnessToScreen();
    accept();
}

// The dialog is not closed here, and the copy keeps the chosen values for another send.
void TDlgProtocolSetLight::CommandFailed(int, const TProtocolResult &)
{
    if (!m_screen)
        return;
    m_copy->SetBrightnessStatus(2);
    m_screen->SetBrightnessStatus(2);
}
