#include "uEasySpinEdit.h"

#include "uSpinKeys.h"
#include "uUpDown.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

TEasySpinEdit::TEasySpinEdit(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_arrows(new TUpDown(this))
{
    m_edit->setObjectName(QStringLiteral("Edit"));
    m_edit->setText(QStringLiteral("0"));
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        bool ok = false;
        const int number = m_edit->text().toInt(&ok);
        if (ok && number >= m_min && number <= m_max)
            m_position = number;
        if (!m_quiet)
            Q_EMIT OnChange();
    });
    connect(m_arrows, &TUpDown::Stepped, this, &TEasySpinEdit::Step);
    resize(57, 21);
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

bool TEasySpinEdit::ReadOnly() const { return m_edit->isReadOnly(); }
void TEasySpinEdit::SetReadOnly(bool value) { m_edit->setReadOnly(value); }

void TEasySpinEdit::SetEnabled(bool value)
{
    m_edit->setEnabled(value);
    m_arrows->setEnabled(value);
    setEnabled(value);
}

void TEasySpinEdit::Step(bool up)
{
    const int next = qBound(m_min, m_position + (up ? m_increment : -m_increment), m_max);
    if (next != m_position || ShownNumber() != next)
        Show(next);
    Q_EMIT OnUpDown();
}

bool TEasySpinEdit::AcceptsKey(const QString &key) const
{
    const QChar c = key.at(0);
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
    return !ok || number <= m_max;
}

void TEasySpinEdit::ExitCheck()
{
    const int shown = ShownNumber();
    if (shown > m_max)
        Show(m_max);
    else if (shown < m_min)
        Show(m_min);
    Q_EMIT OnExit();
}

bool TEasySpinEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Typed characters go through the filter; moving, deleting, Tab, Enter and
            // shortcuts pass, so focus keys and dialog buttons keep working.
            if (TypesCharacter(*key) && !AcceptsKey(key->text()))
                return true;
            break;
        }
        case QEvent::FocusIn:
            Q_EMIT OnEnter();
            break;
        case QEvent::FocusOut:
            ExitCheck();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TEasySpinEdit::resizeEvent(QResizeEvent *)
{
    const int arrows = TUpDown::DefaultWidth;
    m_edit->setGeometry(0, 0, qMax(0, width() - arrows), height());
    m_arrows->setGeometry(width() - arrows, 0, arrows, height());
}

QSize TEasySpinEdit::sizeHint() const { return QSize(57, qMax(21, m_edit->sizeHint().height())); }
