/*
 * Lays out a line edit with its arrows and watches the edit through an event filter. Typed
 * characters are put to AcceptsTyped of the derived class before the edit sees them, and focus
 * changes become OnEnter and a call of Left.
 */
#include "uSpinField.h"

#include "uUpDown.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

TSpinField::TSpinField(QWidget *parent, ArrowPlace place)
    : QWidget(parent), m_edit(new QLineEdit(this)),
      m_arrows(new TUpDown(place == ArrowPlace::Inside ? static_cast<QWidget *>(m_edit) : this)), m_place(place)
{
    m_edit->setObjectName(QStringLiteral("Edit"));
    m_edit->setText(QStringLiteral("0"));
    m_edit->installEventFilter(this);
    resize(57, 21);
}

bool TSpinField::ReadOnly() const { return m_edit->isReadOnly(); }
void TSpinField::SetReadOnly(bool value) { m_edit->setReadOnly(value); }

void TSpinField::SetEnabled(bool value)
{
    // Each part gets its own flag, so Edit() and Arrows() are switched back on even if they had
    // been disabled separately.
    m_edit->setEnabled(value);
    m_arrows->setEnabled(value);
    setEnabled(value);
}

bool TSpinField::TypesCharacter(const QKeyEvent &key)
{
    const QString text = key.text();
    // Arrow keys carry no text, and Tab and Enter carry control characters that are not printable,
    // so none of these reaches AcceptsTyped.
    return !text.isEmpty() && (text.at(0) == QChar(8) || text.at(0).isPrint());
}

bool TSpinField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Returning true swallows the key, and the text stays as it was.
            if (TypesCharacter(*key) && !AcceptsTyped(key->text().at(0)))
                return true;
            break;
        }
        case QEvent::FocusIn:
            Q_EMIT OnEnter();
            break;
        case QEvent::FocusOut:
            Left();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TSpinField::resizeEvent(QResizeEvent *)
{
    const int arrows = TUpDown::DefaultWidth;
    if (m_place == ArrowPlace::Beside) {
        // The limit of 0 keeps the edit from getting a negative width in a field narrower than its
        // arrows.
        m_edit->setGeometry(0, 0, qMax(0, width() - arrows), height());
        m_arrows->setGeometry(width() - arrows, 0, arrows, height());
        return;
    }
    m_edit->setGeometry(0, 0, width(), height());
    // One pixel stays free above, below and to the right, so in a field 21 high the arrows are 19
    // high.
    m_arrows->setGeometry(m_edit->width() - arrows - 1, 1, arrows, m_edit->height() - 2);
    // The text must not run under the arrows.
    m_edit->setTextMargins(0, 0, arrows, 0);
}

QSize TSpinField::sizeHint() const { return QSize(57, qMax(21, m_edit->sizeHint().height())); }
