/*
 * Runs the small form in which one terminal gets its id, screen and group. The caller fills the
 * fields through the Set methods before exec and reads them back through the getters after it.
 * When the form appears, or the user picks another screen, an empty id field is filled with the
 * device id that screen already carries. Closing with Accepted passes through done, which holds
 * the form open until the values are complete.
 */
#include "uDialogColonyAddDevice.h"

#include "publish/uDialogTexts.h"
#include "publish/uDialogWidgets.h"
#include "uLedFactory.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace DialogWidgets;

TDlgColonyAddDevice::TDlgColonyAddDevice(TColonyScreens screens, QWidget *parent)
    : QDialog(parent), m_screens(std::move(screens))
{
    setObjectName(QStringLiteral("DlgColonyAddDevice"));
    setWindowTitle(QStringLiteral("终端编辑"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    m_edtDeviceId = new QLineEdit(this);
    m_edtDeviceId->setObjectName(QStringLiteral("edtDeviceId"));
    // Digits only, typed or pasted; editing keys work as usual.
    m_edtDeviceId->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kMaxIdLength)), m_edtDeviceId));
    m_edtDeviceId->setMinimumWidth(240);
    m_cmbScreenName = new QComboBox(this);
    m_cmbScreenName->setObjectName(QStringLiteral("cmbScreenName"));
    m_cmbGroupName = new QComboBox(this);
    m_cmbGroupName->setObjectName(QStringLiteral("cmbGroupName"));

    auto *form = new QFormLayout;
    form->addRow(Label(QStringLiteral("终端ID"), this, "LabelDeviceId"), m_edtDeviceId);
    form->addRow(Label(QStringLiteral("屏幕"), this, "LabelScreenName"), m_cmbScreenName);
    form->addRow(Label(QStringLiteral("组别"), this, "LabelGroupName"), m_cmbGroupName);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(AcceptRejectRow(this));

    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so
    // filling the list does not touch the id field.
    connect(m_cmbScreenName, &QComboBox::activated, this, &TDlgColonyAddDevice::cmbScreenNameChange);
    DialogTexts::Translate(this);
}

// Unlike the field's validator, which has to allow an empty text while typing, this asks for at
// least one digit. "0017" passes; an empty text, "12a" and a run of 33 digits do not.
bool TDlgColonyAddDevice::IsTerminalId(const QString &id)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,%1}$").arg(kMaxIdLength));
    return digits.match(id).hasMatch();
}

void TDlgColonyAddDevice::SetDeviceId(const QString &id, bool editable)
{
    m_edtDeviceId->setText(id);
    m_edtDeviceId->setEnabled(editable);
}

// With editable false the list is shown for information only, and cmbScreenNameChange then leaves
// the id field alone.
void TDlgColonyAddDevice::SetScreenNames(const QStringList &names, int selected, bool editable)
{
    m_cmbScreenName->clear();
    m_cmbScreenName->addItems(names);
    m_cmbScreenName->setCurrentIndex(selected);
    m_cmbScreenName->setEnabled(editable);
}

void TDlgColonyAddDevice::SetGroups(const QStringList &names, int selected)
{
    m_cmbGroupName->clear();
    m_cmbGroupName->addItems(names);
    m_cmbGroupName->setCurrentIndex(selected);
}

QString TDlgColonyAddDevice::DeviceId() const { return m_edtDeviceId->text().trimmed(); }
QString TDlgColonyAddDevice::ScreenName() const { return m_cmbScreenName->currentText(); }
int TDlgColonyAddDevice::GroupIndex() const { return m_cmbGroupName->currentIndex(); }

void TDlgColonyAddDevice::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_edtDeviceId->isEnabled())
        m_edtDeviceId->setFocus();
    // The first screen was selected by code and raised no activated signal, so its id is offered
    // here.
    cmbScreenNameChange();
}

// Offers the chosen screen's own device id, but only into an empty field: an id already there,
// typed or offered before, stays. A caller that runs the form again after a refused id therefore
// finds that id still in place.
void TDlgColonyAddDevice::cmbScreenNameChange()
{
    if (!m_cmbScreenName->isEnabled() || !m_edtDeviceId->text().isEmpty())
        return;
    const TLedFactory *screen = m_screens.Find ? m_screens.Find(m_cmbScreenName->currentText()) : nullptr;
    // Only an id the field could hold is offered.
    if (screen && IsTerminalId(screen->MonitorInfo().DeviceId()))
        m_edtDeviceId->setText(screen->MonitorInfo().DeviceId());
}

// Accepting and rejecting both end here. Returning without the base call keeps the dialog open, so
// exec gives Accepted only with a valid id and a screen name; cancelling is not held back.
void TDlgColonyAddDevice::done(int result)
{
    if (result == QDialog::Accepted && (!IsTerminalId(DeviceId()) || ScreenName().isEmpty()))
        return;
    QDialog::done(result);
}
