#pragma once

// Waiting in widget tests: for a condition while the event loop runs, and for a modal dialog
// to come up while exec() holds the test.
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ui_wait {

// Runs the event loop until done() holds or the time is up; answers done().
inline bool WaitFor(const std::function<bool()> &done, int ms = 15000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Runs the event loop for a moment, so that Qt's own short timers run and the layouts they
// ask for follow: a list sized to its items (QComboBox::AdjustToContents) resizes itself
// 20 ms after its items change, and its layout puts it back in place after that.
inline void Settle(int ms = 40)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Acts on the next modal dialog of type T as soon as it is up, while exec() waits.
template <typename T> void OnModal(std::function<void(T &)> work)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, work] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            work(*dialog);
        }
    });
    timer->start();
}

} // namespace ui_wait
