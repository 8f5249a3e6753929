/*
 * Hangs an event filter on a control as its direct child under a fixed object name, so the filter
 * dies with the control and can be found again without a table. Set creates or updates that child,
 * Reason reads it back, and eventFilter puts the reason in place of the usual tip when a ToolTip
 * event arrives.
 */
#include "controls/uUnavailableTip.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

TUnavailableTip::TUnavailableTip(QWidget *control) : QObject(control)
{
    setObjectName(QStringLiteral("UnavailableTip"));
    control->installEventFilter(this);
}

void TUnavailableTip::Set(QWidget *control, const QString &reason)
{
    auto *tip = control->findChild<TUnavailableTip *>(QStringLiteral("UnavailableTip"), Qt::FindDirectChildrenOnly);
    if (!tip) {
        if (reason.isEmpty())
            return;
        tip = new TUnavailableTip(control);
    }
    // An empty reason leaves the filter installed but idle, ready for the next one.
    tip->m_reason = reason;
}

QString TUnavailableTip::Reason(const QWidget *control)
{
    const auto *tip =
        control->findChild<const TUnavailableTip *>(QStringLiteral("UnavailableTip"), Qt::FindDirectChildrenOnly);
    return tip ? tip->m_reason : QString();
}

bool TUnavailableTip::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (event->type() != QEvent::ToolTip || !control || control->isEnabled() || m_reason.isEmpty())
        return QObject::eventFilter(watched, event);
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), m_reason, control);
    return true;
}
