#pragma once

// For the benchmarks that show the main window (they link the windows' library).
#include "uMainForm.h"

#include <QApplication>

// Shows the window and runs the event loop until its start project is open: the window
// paints first and opens the project after that paint.
inline void ShowAndOpen(TMainForm &form)
{
    form.show();
    while (form.ProjectOpening())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}
