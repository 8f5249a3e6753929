#pragma once

#include <QString>
#include <QVariantList>

class QObject;
class QWidget;

// Language texts of the card dialogs, with their built-in Chinese defaults: "Messages."
// keys in the dialog's own section (its class name), "Comm." keys in "Messages".
namespace DialogTexts {

QString Form(const QObject *form, const QString &key, const QString &def);
QString FormFormat(const QObject *form, const QString &key, const QString &def, const QVariantList &args);
QString Comm(const QString &key, const QString &def);
// Translates the dialog from its section, when a language is loaded.
void Translate(QWidget *form);
// The dialog's caption text from the language file.
QString Caption(const QObject *form, const QString &def);

} // namespace DialogTexts
