/*
 * Stacks two auto-repeating arrow buttons and turns their clicks into the one signal Stepped, true
 * for up and false for down.
 */
#include "uUpDown.h"

#include <QToolButton>

namespace {

QToolButton *MakeArrow(QWidget *parent, Qt::ArrowType arrow, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // Clicking an arrow leaves the keyboard focus where it was, for instance in the field beside
    // it.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TUpDown::TUpDown(QWidget *parent)
    : QWidget(parent), m_up(MakeArrow(this, Qt::UpArrow, "Up")), m_down(MakeArrow(this, Qt::DownArrow, "Down"))
{
    connect(m_up, &QToolButton::clicked, this, [this] { Q_EMIT Stepped(true); });
    connect(m_down, &QToolButton::clicked, this, [this] { Q_EMIT Stepped(false); });
    resize(DefaultWidth, 21);
}

void TUpDown::resizeEvent(QResizeEvent *)
{
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // The lower arrow takes the odd pixel: a height of 21 gives 10 above and 11 below.
    m_down->setGeometry(0, half, width(), height() - half);
}
