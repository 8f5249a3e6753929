#include "uEasySpinFloatEdit.h"

#include "uNumericKeyFilter.h"
#include "uSpinKeys.h"
#include "uUpDown.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

namespace {

// A number as the field reads it: C locale, blanks around it ignored.
bool ReadNumber(const QString &text, double &value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

} // namespace

TEasySpinFloatEdit::TEasySpinFloatEdit(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_arrows(new TUpDown(m_edit))
{
    m_edit->setObjectName(QStringLiteral("Edit"));
    m_edit->setText(QStringLiteral("0"));
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        if (!m_quiet)
            ValueCheck();
    });
    connect(m_arrows, &TUpDown::Stepped, this, &TEasySpinFloatEdit::Step);
    resize(57, 21);
}

QString TEasySpinFloatEdit::FormatValue(double value) { return QString::number(value, 'f', 1); }

void TEasySpinFloatEdit::SetMax(double value)
{
    m_max = value;
    m_arrowMax = static_cast<int>(std::trunc(value * 10)) + 1;
}

void TEasySpinFloatEdit::SetMin(double value)
{
    m_min = value;
    m_arrowMin = static_cast<int>(std::trunc(value * 10)) - 1;
}

void TEasySpinFloatEdit::SetValue(double value)
{
    if (value < m_min || value > m_max || value == m_value)
        return;
    const QString text = FormatValue(value);
    ShowQuietly(text);
    ReadNumber(text, m_value);
    Q_EMIT OnChange();
}

void TEasySpinFloatEdit::SetIncrement(double value)
{
    if (value != m_increment)
        m_increment = value;
}

bool TEasySpinFloatEdit::ReadOnly() const { return m_edit->isReadOnly(); }
void TEasySpinFloatEdit::SetReadOnly(bool value) { m_edit->setReadOnly(value); }

void TEasySpinFloatEdit::SetEnabled(bool value)
{
    m_edit->setEnabled(value);
    m_arrows->setEnabled(value);
    setEnabled(value);
}

void TEasySpinFloatEdit::ShowQuietly(const QString &text)
{
    m_quiet = true;
    m_edit->setText(text);
    m_quiet = false;
}

void TEasySpinFloatEdit::ValueCheck()
{
    const QString text = m_edit->text().trimmed();
    double number = 0;
    if (text.isEmpty() || !ReadNumber(text, number)) {
        m_value = 0;
    } else if (number < m_min || number > m_max) {
        m_value = number < m_min ? m_min : m_max;
        ShowQuietly(FormatValue(m_value));
    } else {
        m_value = number;
    }
    Q_EMIT OnChange();
}

void TEasySpinFloatEdit::Step(bool up)
{
    double number = 0;
    ReadNumber(m_edit->text(), number);
    // The step is always a tenth; the change runs the value check.
    m_edit->setText(FormatValue(number + (up ? 0.1 : -0.1)));
}

bool TEasySpinFloatEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (TypesCharacter(*key)
                && FilterNumericKey(m_edit->text(), m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition(),
                                    key->text().at(0))
                       .isNull())
                return true;
            break;
        }
        case QEvent::FocusIn:
            Q_EMIT OnEnter();
            break;
        case QEvent::FocusOut:
            Q_EMIT OnExit();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TEasySpinFloatEdit::resizeEvent(QResizeEvent *)
{
    m_edit->setGeometry(0, 0, width(), height());
    const int arrows = TUpDown::DefaultWidth;
    m_arrows->setGeometry(m_edit->width() - arrows - 1, 1, arrows, m_edit->height() - 2);
    // The text must not run under the arrows.
    m_edit->setTextMargins(0, 0, arrows, 0);
}

QSize TEasySpinFloatEdit::sizeHint() const { return QSize(57, qMax(21, m_edit->sizeHint().height())); }
