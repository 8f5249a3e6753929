/*
 * Couples the text of a line edit to a double held within limits. Typing and the arrows both
 * change the text, whose textChanged signal runs ValueCheck, which sets the value and emits
 * OnChange. SetValue goes the other way: it writes the text with m_quiet set, so the check is
 * skipped, and emits OnChange itself.
 */
#include "uEasySpinFloatEdit.h"

#include "uNumericKeyFilter.h"
#include "uUpDown.h"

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
    : TSpinField(parent, ArrowPlace::Inside)
{
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        if (!m_quiet)
            ValueCheck();
    });
    connect(m_arrows, &TUpDown::Stepped, this, &TEasySpinFloatEdit::Step);
}

QString TEasySpinFloatEdit::FormatValue(double value) { return QString::number(value, 'f', 1); }

void TEasySpinFloatEdit::SetMax(double value)
{
    m_max = value;
    // The cast drops what is beyond a tenth: 100.0 gives 1000 and then 1001, one step past the
    // limit.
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
    // The value is read back from the text, so 2.34 is shown as "2.3" and kept as 2.3.
    ReadNumber(text, m_value);
    Q_EMIT OnChange();
}

void TEasySpinFloatEdit::SetIncrement(double value)
{
    if (value != m_increment)
        m_increment = value;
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
        // Written quietly, or the new text would start a second check and a second OnChange.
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

bool TEasySpinFloatEdit::AcceptsTyped(QChar key) const
{
    // A typed key replaces the selection, so it lands at the selection's start, not at the cursor.
    const int caret = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
    return !FilterNumericKey(m_edit->text(), caret, key).isNull();
}
