#pragma once

// For the start-up benchmark's child programs: once a main window has painted and its paint
// is flushed (the next turn of the event loop), say so on standard output and end at once,
// leaving whatever the program queued behind the paint. Header only, so the bare program
// that shows a QMainWindow needs nothing but Qt.
#include <QCoreApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

class PaintedWindowWatch : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen && qobject_cast<QMainWindow *>(watched)) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

// Installed before the application object exists (with qAddPreRoutine).
inline void WatchForPaintedWindow()
{
    QCoreApplication::instance()->installEventFilter(new PaintedWindowWatch);
}
