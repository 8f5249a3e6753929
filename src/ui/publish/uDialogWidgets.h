#pragma once

#include <QString>

#include <initializer_list>

class QDialog;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Small pieces the card dialogs build alike.
namespace DialogWidgets {

QLabel *Label(const QString &text, QWidget *parent, const char *name = nullptr);
QPushButton *Button(const QString &text, QWidget *parent, const char *name);
QRadioButton *Radio(const QString &text, QWidget *parent, const char *name);
// The read-only yellow note of the command dialogs.
QPlainTextEdit *HelpNote(const QString &text, QWidget *parent);
// The buttons along a dialog's foot, to the right, in the order given.
QHBoxLayout *ButtonRow(std::initializer_list<QWidget *> buttons);
// OK (the default) and Cancel of an editing dialog, accepting and rejecting it.
QHBoxLayout *AcceptRejectRow(QDialog *dialog);

} // namespace DialogWidgets
