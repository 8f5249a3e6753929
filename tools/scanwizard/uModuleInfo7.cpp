/*
 * Wizard page on which the operator clicks the cells where dots light up, with buttons to start
 * over, skip an empty dot or undo. The tracer holds the numbering and the page just shows it: a
 * handler changes the tracer, then calls Refresh to copy numbers and button states into the
 * widgets, then SendDotPreview to ask for the next dot. Requests the tracer refuses end early,
 * without a redraw or a new preview.
 */
#include "uModuleInfo7.h"

#include "language/uMessageBoxes.h"
#include "uWizardImages.h"
#include "uWizardTexts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ModuleInfo7::ModuleInfo7(TWizardImages &images, QWidget *parent)
    : TWizardPage(images, QStringLiteral("ModuleInfo7"), parent), m_tracer(images.Sef())
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MakeHint(QStringLiteral("屏幕上没有对应的闪烁点时表示为空点")));
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("grdDots"));
    // Cell text comes from the tracer alone, so typing into the grid is turned off.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setMinimumSectionSize(24);
    layout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    m_reset = new QPushButton(QStringLiteral("复位"), this);
    m_reset->setObjectName(QStringLiteral("btnReset"));
    m_emptyDot = new QPushButton(QStringLiteral("空点"), this);
    m_emptyDot->setObjectName(QStringLiteral("btnEmptyDot"));
    m_undo = new QPushButton(QStringLiteral("撤销"), this);
    m_undo->setObjectName(QStringLiteral("btnUndo"));
    for (QPushButton *button : {m_reset, m_emptyDot, m_undo}) {
        // Inside a dialog, an auto-default button could be pressed by the Enter key and change the
        // tracing by accident.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    // The table counts rows and columns from 0, the tracer from 1.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (Handling())
            TraceDot(row + 1, column + 1);
    });
    connect(m_reset, &QPushButton::clicked, this, [this] {
        if (Handling())
            ResetGrid();
    });
    connect(m_emptyDot, &QPushButton::clicked, this, [this] {
        if (Handling())
            AddEmptyDot();
    });
    connect(m_undo, &QPushButton::clicked, this, [this] {
        if (Handling())
            UndoDot();
    });
    // Has to come last: it fills the grid and sets the state of the undo and empty-dot buttons,
    // which must exist by then.
    ResetGrid();
}

void ModuleInfo7::SetEmptyScan(bool on)
{
    m_emptyScan = on;
    // The same condition as in Refresh; both the page's setting and the tracer must allow an empty
    // dot.
    m_emptyDot->setEnabled(on && m_tracer.CanAddEmptyDot());
}

void ModuleInfo7::ResetGrid()
{
    // The tracer goes first, as it rereads the grid size that the table is built from.
    m_tracer.Reset();
    const int columns = m_tracer.Columns(), rows = m_tracer.Rows();
    m_grid->clear();
    m_grid->setColumnCount(columns);
    m_grid->setRowCount(rows);
    QStringList columnLabels, rowLabels;
    for (int c = 1; c <= columns; ++c)
        columnLabels << QString::number(c);
    for (int r = 1; r <= rows; ++r)
        rowLabels << QString::number(r);
    m_grid->setHorizontalHeaderLabels(columnLabels);
    m_grid->setVerticalHeaderLabels(rowLabels);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // A fresh table has no items, and Refresh passes over cells without one, so numbers
            // would stay invisible. The table takes ownership of the items.
            auto *item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            m_grid->setItem(r, c, item);
        }
    }
    Refresh();
    SendDotPreview();
}

void ModuleInfo7::Refresh()
{
    // Goes over the whole grid because one click or undo can change a full line of numbers.
    // Unchanged cells are left alone, which spares the table needless updates and column resizing.
    for (int r = 1; r <= m_tracer.Rows(); ++r) {
        for (int c = 1; c <= m_tracer.Columns(); ++c) {
            const int number = m_tracer.Number(r, c);
            QTableWidgetItem *item = m_grid->item(r - 1, c - 1);
            const QString text = number ? QString::number(number) : QString();
            if (item && item->text() != text)
                item->setText(text);
        }
    }
    m_undo->setEnabled(m_tracer.CanUndo());
    m_emptyDot->setEnabled(m_emptyScan && m_tracer.CanAddEmptyDot());
}

void ModuleInfo7::SendDotPreview()
{
    // While m_tracing is off the preview block isn't touched and no signal goes out, so the grid
    // can be reset without disturbing the card.
    if (!m_tracing)
        return;
    PreviewBlock &preview = m_images.Preview();
    preview.SetDot(m_tracer.PreviewDot());
    preview.SetGroup(std::uint8_t(m_tracer.PreviewGroup()));
    preview.SetCommand(PreviewBlock::LightDot);
    preview.SetMarker(PreviewBlock::Marker);
    // Emitted after the block is filled, so a directly connected slot finds all four values in
    // place.
    Q_EMIT PreviewRequested();
}

void ModuleInfo7::TraceDot(int row, int column)
{
    const TDotTracer::Outcome outcome = m_tracer.Trace(row, column);
    if (outcome == TDotTracer::Outcome::Ignored)
        return;
    // The grid is updated before the completion message, so the last numbers are already set when
    // it appears.
    Refresh();
    SendDotPreview();
    if (outcome == TDotTracer::Outcome::Completed)
        TMessageBoxes::Show(this, WizardTexts::Text("Messages.TracingDone", u"扫描结束，请进入下一步下载参数！"),
                            QStringLiteral("Zarlend"), MB_OK);
}

void ModuleInfo7::AddEmptyDot()
{
    if (!m_tracer.AddEmptyDot())
        return;
    Refresh();
    SendDotPreview();
}

void ModuleInfo7::UndoDot()
{
    if (!m_tracer.Undo())
        return;
    Refresh();
    // The tracer's count has gone back, so the preview asks for the dot that was just taken back,
    // ready for a new click.
    SendDotPreview();
}
