#pragma once

#include <QApplication>

#include <functional>

class QObject;

// Runs one piece of interface work and turns an exception that escapes it into a warning
// box: the user sees what failed and the program goes on.
class TExceptionGuard
{
public:
    // True when Work returned normally. Owner is the window the warning belongs to.
    static bool Run(const std::function<void()> &work, QObject *owner = nullptr);
    // The caption of the warning boxes (the main window's caption text once it exists).
    static void SetCaption(const QString &caption);
};

// The editor's application object: every event is delivered under the exception guard,
// so nothing but the user ends the program.
class TPavixApplication : public QApplication
{
    Q_OBJECT
public:
    TPavixApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
