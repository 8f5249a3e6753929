#pragma once

// For the benchmarks that show the main window (they link the windows' library).
#include "uEditorSingletons.h"
#include "mainform/uMainForm.h"

#include <QApplication>

#include <memory>

// A main window with the process-wide services it is given, made before it and freed after.
struct TBenchMainWindow
{
    TBenchMainWindow()
    {
        if (Singletons.Start())
            Form = std::make_unique<TMainForm>(Singletons);
    }
    ~TBenchMainWindow() { Form.reset(); }

    TEditorSingletons Singletons;
    // None when the configuration or the card models did not load.
    std::unique_ptr<TMainForm> Form;
};

// Shows the window and runs the event loop until its start project is open: the window
// paints first and opens the project after that paint.
inline void ShowAndOpen(TMainForm &form)
{
    form.show();
    while (form.ProjectOpening())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}
