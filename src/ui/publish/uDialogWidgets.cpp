/*
 * Builds the labels, buttons, notes and button rows of dialogs, with object names that let a
 * widget be found by name. Widgets belong to the parent passed in.
 */
#include "uDialogWidgets.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace DialogWidgets {

QLabel *Label(const QString &text, QWidget *parent, const char *name)
{
    auto *label = new QLabel(text, parent);
    // Keeps Qt from reading a text that holds angle brackets as rich text.
    label->setTextFormat(Qt::PlainText);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton *Button(const QString &text, QWidget *parent, const char *name)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QRadioButton *Radio(const QString &text, QWidget *parent, const char *name)
{
    auto *radio = new QRadioButton(text, parent);
    radio->setObjectName(QLatin1String(name));
    return radio;
}

QPlainTextEdit *HelpNote(const QString &text, QWidget *parent)
{
    auto *note = new QPlainTextEdit(text, parent);
    note->setObjectName(QStringLiteral("MemoHelp"));
    note->setReadOnly(true);
    // The note stays out of the tab order and takes no focus on a click.
    note->setFocusPolicy(Qt::NoFocus);
    note->setFrameShape(QFrame::NoFrame);
    note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = note->palette();
    palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    note->setPalette(palette);
    const QFontMetrics metrics(note->font());
    // Room for three lines and 10 pixels more: a line spacing of 15 gives a height of 55. Longer
    // text is cut off, as the scroll bar is off.
    note->setFixedHeight(metrics.lineSpacing() * 3 + 10);
    return note;
}

QHBoxLayout *ButtonRow(std::initializer_list<QWidget *> buttons)
{
    // The row has no parent yet; the layout it is added to becomes its owner.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget *button : buttons)
        row->addWidget(button);
    return row;
}

QHBoxLayout *AcceptRejectRow(QDialog *dialog)
{
    QPushButton *ok = Button(QStringLiteral("确定(&O)"), dialog, "btnOK");
    // Enter presses this button when no other button has the focus.
    ok->setDefault(true);
    QPushButton *cancel = Button(QStringLiteral("取消(&C)"), dialog, "btnCancel");
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return ButtonRow({ok, cancel});
}

} // namespace DialogWidgets
