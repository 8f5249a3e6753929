#include "uEasySpinEdit.h"

#include "uUpDown.h"

#include "language/uLanguageHandler.h"
#include "language/uTextFormatter.h"

#include <QLineEdit>
#include <QTimer>
#include <QToolTip>

TEasySpinEdit::TEasySpinEdit(QWidget *parent)
    : TSpinField(parent, ArrowPlace::Beside)
{
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        bool ok = false;
        const int number = m_edit->text().toInt(&ok);
        if (ok && number >= m_min && number <= m_max)
            m_position = number;
        if (!m_quiet)
            Q_EMIT OnChange();
    });
    connect(m_arrows, &TUpDown::Stepped, this, &TEasySpinEdit::Step);
    // Connected first, so whoever reads the value on Enter reads it in range.
    connect(m_edit, &QLineEdit::returnPressed, this, &TEasySpinEdit::PullIntoRange);
}

int TEasySpinEdit::ShownNumber() const
{
    bool ok = false;
    const int number = m_edit->text().toInt(&ok);
    return ok ? number : 0;
}

void TEasySpinEdit::Show(int value)
{
    // One change, one notice: the text is set quietly and the change told once.
    m_position = value;
    m_quiet = true;
    m_edit->setText(QString::number(value));
    m_quiet = false;
    Q_EMIT OnChange();
}

void TEasySpinEdit::SetMax(int value)
{
    m_max = value;
    if (ShownNumber() > value)
        Show(value);
}

void TEasySpinEdit::SetMin(int value)
{
    m_min = value;
    if (ShownNumber() < value)
        Show(value);
}

void TEasySpinEdit::SetValue(int value)
{
    if (value < m_min || value > m_max || value == m_position)
        return;
    Show(value);
}

void TEasySpinEdit::SetIncrement(int value)
{
    if (value != m_increment)
        m_increment = value;
}

void TEasySpinEdit::Step(bool up)
{
    const int next = qBound(m_min, m_position + (up ? m_increment : -m_increment), m_max);
    if (next != m_position || ShownNumber() != next)
        Show(next);
    Q_EMIT OnUpDown();
}

bool TEasySpinEdit::AcceptsTyped(QChar c) const
{
    if (c == QChar(8))
        return true;
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        return false;
    if (!m_edit->hasSelectedText())
        return true; // the exit check pulls it into range later
    QString candidate = m_edit->text();
    candidate.replace(m_edit->selectionStart(), m_edit->selectedText().size(), c);
    bool ok = false;
    const qlonglong number = candidate.toLongLong(&ok);
    if (ok && number > m_max) {
        ShowLimitNote();
        return false;
    }
    return true;
}

void TEasySpinEdit::PullIntoRange()
{
    bool ok = false;
    const qlonglong shown = m_edit->text().toLongLong(&ok);
    if (!ok && !m_edit->text().isEmpty()) {
        // More digits than a number holds: far above any limit.
        Show(m_max);
        ShowLimitNote();
    } else if (shown > m_max || shown < m_min) {
        Show(shown > m_max ? m_max : m_min);
        ShowLimitNote();
    }
}

QString TEasySpinEdit::LimitNote() const
{
    if (m_limitNote)
        return m_limitNote();
    const QString def = QStringLiteral("此处可填的数是 %d 到 %d。");
    const QVariantList range{m_min, m_max};
    const TLanguageHandler *language = TLanguageHandler::Global();
    return language ? language->FormatMessage(QStringLiteral("Comm.NumberRange"), def, range)
                    : TTextFormatter::FormatOr(def, def, range);
}

void TEasySpinEdit::ShowLimitNote() const
{
    // Shown once the key or the focus change that caused it is over: a tip hides at any
    // change of the focus.
    QTimer::singleShot(0, this, [this] {
        const QString note = LimitNote();
        if (!note.isEmpty())
            QToolTip::showText(m_edit->mapToGlobal(QPoint(0, m_edit->height())), note, m_edit);
    });
}

void TEasySpinEdit::Left()
{
    PullIntoRange();
    Q_EMIT OnExit();
}
