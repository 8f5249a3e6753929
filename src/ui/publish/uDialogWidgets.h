#pragma once

#include <QString>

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

} // namespace DialogWidgets
