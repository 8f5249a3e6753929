#pragma once

#include <QObject>
#include <QString>

class QWidget;

// Says why a control is greyed: while the control is disabled and a reason is set, hovering
// it (or any of its children that has no tip of its own) shows the reason instead of its
// usual tip. An enabled control keeps its usual tip, so a language switch that rewrites
// the tips leaves the reason alone.
class TUnavailableTip : public QObject
{
    Q_OBJECT
public:
    // An empty reason removes it.
    static void Set(QWidget *control, const QString &reason);
    static QString Reason(const QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TUnavailableTip(QWidget *control);
    QString m_reason;
};
