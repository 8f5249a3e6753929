/*
 * Delivers events so that an exception from a handler ends in the log and a warning box instead of
 * unwinding through the event loop. notify runs the base delivery inside Run, whose catch clauses
 * pass the text to Report. The caption is shared state behind a mutex.
 */
#include "uPavixApplication.h"

#include "uLogHandler.h"
#include "language/uMessageBoxes.h"
#include "uModelBase.h"
#include "config/uSystemConfigHandler.h"

#include <QMutex>
#include <QMutexLocker>

#include <exception>

namespace {

QMutex captionLock;
QString warningCaption = QStringLiteral("Pavix");

QString Caption()
{
    // The lock covers only the copy and is released before ShowWarning is called, so SetCaption
    // need not wait for a box.
    QMutexLocker lock(&captionLock);
    return warningCaption;
}

void Report(QObject *owner, const QString &text)
{
    TLogHandler::Log(QStringLiteral("Unhandled error: ") + text);
    ShowWarning(owner, text, Caption());
}

} // namespace

void TExceptionGuard::SetCaption(const QString &caption)
{
    QMutexLocker lock(&captionLock);
    warningCaption = caption;
}

bool TExceptionGuard::Run(const std::function<void()> &work, QObject *owner)
{
    try {
        work();
        return true;
    } catch (const TModelError &error) {
        Report(owner, error.Text());
    } catch (const TSystemConfigError &error) {
        Report(owner, QString::fromUtf8(error.what()));
    } catch (const std::exception &error) {
        Report(owner, QString::fromUtf8(error.what()));
    } catch (...) {
        Report(owner, QStringLiteral("?"));
    }
    return false;
}

TPavixApplication::TPavixApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TPavixApplication::notify(QObject *receiver, QEvent *event)
{
    // Stays false when delivery throws, so a failed event counts as not handled.
    bool handled = false;
    TExceptionGuard::Run([&]() { handled = QApplication::notify(receiver, event); });
    return handled;
}
