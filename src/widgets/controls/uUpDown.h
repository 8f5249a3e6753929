#pragma once

#include <QWidget>

class QToolButton;

// The pair of small arrows beside a number field. It keeps no number of its own: each click
// (repeated while held) reports the direction and the owner steps its value.
class TUpDown : public QWidget
{
    Q_OBJECT
public:
    static constexpr int DefaultWidth = 16;

    explicit TUpDown(QWidget *parent = nullptr);

    QToolButton *UpButton() const { return m_up; }
    QToolButton *DownButton() const { return m_down; }

Q_SIGNALS:
    void Stepped(bool up);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_up;
    QToolButton *m_down;
};
