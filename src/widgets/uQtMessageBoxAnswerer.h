#pragma once

#include "language/uMessageBoxes.h"

class QMessageBox;

// Shows the program's message boxes as QMessageBox dialogs, modal to their owner window.
// A box asked for on a worker thread is shown on the interface thread, and the worker
// waits for the answer.
class TQtMessageBoxAnswerer : public IMessageBoxAnswerer
{
public:
    int Answer(const TMessageBoxRequest &request) override;

    // Makes real boxes the process-wide answerer.
    static void Install();
    // Widens a box so that its title is not cut.
    static void FitTitle(QMessageBox &box);

    // The title bar's buttons and edges, beyond the title's text.
    static constexpr int kTitleFrameRoom = 160;
};
