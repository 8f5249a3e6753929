#pragma once

#include "uDotTracer.h"
#include "uWizardPage.h"

class QPushButton;
class QTableWidget;

// Step 8: dot tracing. The card lights one dot at a time; the operator clicks the cell of
// the W x R grid where it appears (or "空点" when no dot lights), and the page builds the
// scan set's point table and line order from the clicks.
class ModuleInfo7 : public TWizardPage
{
    Q_OBJECT

public:
    explicit ModuleInfo7(TWizardImages &images, QWidget *parent = nullptr);

    // Starts over on a grid of the current module width and rows per group; sends the
    // first dot when tracing is active.
    void ResetGrid();
    void SetTracingActive(bool active) { m_tracing = active; }
    void SetEmptyScan(bool on);

    QTableWidget *Grid() const { return m_grid; }
    const TDotTracer &Tracer() const { return m_tracer; }

private:
    void TraceDot(int row, int column);
    void AddEmptyDot();
    void UndoDot();
    void SendDotPreview();
    void Refresh();

    TDotTracer m_tracer;
    QTableWidget *m_grid;
    QPushButton *m_reset;
    QPushButton *m_emptyDot;
    QPushButton *m_undo;
    bool m_tracing = false;
    bool m_emptyScan = false;
};
