/*
 * Edits a copy of a TGridTable, with a grid for the cells and a preview of the rendered result.
 * m_table holds the truth: user input changes it first, then ShowTable or ShowCell copies it to
 * the grid, ShowCurrentFormat copies the current cell to the tool controls, and RefreshPreview
 * draws it. Since these writes raise the same signals as user input, m_showing marks them and the
 * handlers that change cells or sizes return while it is set. The caller takes the edited table
 * from the dialog after OK.
 */
#include "uTableEditorDialog.h"

#include "controls/uEasyColorComboBox.h"
#include "table/uGridRenderer.h"
#include "uTextException.h"
#include "language/uLanguageHandler.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The colour combo speaks Windows RGB values (red in the low byte).
QRgb FromWindows(uint32_t color) { return qRgb(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)); }
// The inverse of FromWindows for the three colour parts; alpha is not carried. Red 255, green 128,
// blue 0 becomes 0x0080FF, with red in the lowest byte.
uint32_t ToWindows(QRgb rgb) { return uint32_t(qRed(rgb)) | uint32_t(qGreen(rgb)) << 8 | uint32_t(qBlue(rgb)) << 16; }

QSpinBox *Spin(QWidget *parent, const char *name, int low, int high)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(low, high);
    return spin;
}

QLabel *Label(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// The clamp comes before the cast, because a negative mode would wrap to a large quint8: -1 would
// turn into 255.
TEasyColorComboBox *ColourCombo(QWidget *parent, const char *name, int colorMode)
{
    auto *combo = new TEasyColorComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->SetColorMode(static_cast<quint8>(std::clamp(colorMode, 0, 2)));
    combo->setMinimumWidth(96);
    return combo;
}

} // namespace

// The order matters. The controls must exist before they are translated and filled, and the first
// ShowTable runs before Connect, so filling the grid starts no handler. The format and the preview
// are then brought up to date explicitly.
TTableEditorDialog::TTableEditorDialog(const TGridTable &table, int colorMode, QWidget *parent)
    : QDialog(parent), m_table(table), m_colorMode(std::clamp(colorMode, 0, 2))
{
    setObjectName(QStringLiteral("TTableEditorDialog"));
    setWindowTitle(QStringLiteral("表格编辑"));
    // An empty table is replaced by 3 rows of 4 blank cells. The rest of the dialog relies on at
    // least one cell: ShowCurrentFormat reads one without asking, and ShowTable clamps to
    // RowCount() - 1, which must not be negative.
    if (m_table.RowCount() == 0 || m_table.ColumnCount() == 0)
        m_table = TGridTable::FromTexts(QList<QStringList>(3, QStringList(4)));
    BuildControls();
    if (const TLanguageHandler *language = TLanguageHandler::Global())
        language->TranslateForm(this);
    ShowTable();
    Connect();
    m_cells->setCurrentCell(0, 0);
    ShowCurrentFormat();
    RefreshPreview();
}

QToolButton *TTableEditorDialog::Tool(const char *name, const QString &text, const QString &hint, bool checkable)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setCheckable(checkable);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// Creates and lays out the controls but connects only OK and Cancel. The editing signals wait for
// Connect, after the first fill.
void TTableEditorDialog::BuildControls()
{
    m_fontName = new QComboBox(this);
    m_fontName->setObjectName(QStringLiteral("cboFontName"));
    m_fontName->setEditable(true);
    m_fontName->addItems({QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("楷体"), QStringLiteral("仿宋"),
                          QStringLiteral("微软雅黑"), QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
                          QStringLiteral("Courier New")});
    m_fontSize = Spin(this, "spnFontSize", 4, 200);
    m_bold = Tool("btnBold", QStringLiteral("B"), QStringLiteral("粗体"), true);
    m_italic = Tool("btnItalic", QStringLiteral("I"), QStringLiteral("斜体"), true);
    m_underline = Tool("btnUnderline", QStringLiteral("U"), QStringLiteral("下划线"), true);
    QFont b = m_bold->font();
    b.setBold(true);
    m_bold->setFont(b);
    m_alignLeft = Tool("btnAlignLeft", QStringLiteral("左对齐"), QStringLiteral("左对齐"), true);
    m_alignCentre = Tool("btnAlignCenter", QStringLiteral("居中"), QStringLiteral("居中"), true);
    m_alignRight = Tool("btnAlignRight", QStringLiteral("右对齐"), QStringLiteral("右对齐"), true);
    m_textColor = ColourCombo(this, "cboTextColor", m_colorMode);
    m_backColor = ColourCombo(this, "cboBackColor", m_colorMode);
    m_borderColor = ColourCombo(this, "cboBorderColor", m_colorMode);
    // Border width and colour are settings for the next border button, not a display of the
    // current cell. Changing them alone alters nothing; SetBorders reads them when it runs.
    m_borderWidth = Spin(this, "spnBorderWidth", 1, 8);
    m_borderAll = Tool("btnBorderAll", QStringLiteral("全部边框"), QStringLiteral("所选单元格的全部边框"));
    m_borderOutside = Tool("btnBorderOutside", QStringLiteral("外边框"), QStringLiteral("所选区域的外边框"));
    m_borderNone = Tool("btnBorderNone", QStringLiteral("无边框"), QStringLiteral("去掉所选单元格的边框"));
    m_insertRow = Tool("btnInsertRow", QStringLiteral("插入行"), QStringLiteral("在当前行前插入一行"));
    m_deleteRow = Tool("btnDeleteRow", QStringLiteral("删除行"), QStringLiteral("删除当前行"));
    m_insertColumn = Tool("btnInsertColumn", QStringLiteral("插入列"), QStringLiteral("在当前列前插入一列"));
    m_deleteColumn = Tool("btnDeleteColumn", QStringLiteral("删除列"), QStringLiteral("删除当前列"));
    m_columnWidth = Spin(this, "spnColumnWidth", 1, TGridTable::MaxCellSize);
    m_rowHeight = Spin(this, "spnRowHeight", 1, TGridTable::MaxCellSize);

    auto *format = new QHBoxLayout;
    // The element type is spelled out because the list mixes different widget pointers, from which
    // the loop could not deduce a common type.
    for (QWidget *w : std::initializer_list<QWidget *>{Label(this, "lblFont", QStringLiteral("字体")), m_fontName,
                                                       m_fontSize, m_bold, m_italic, m_underline, m_alignLeft,
                                                       m_alignCentre, m_alignRight})
        format->addWidget(w);
    format->addStretch();
    auto *colours = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{
             Label(this, "lblTextColor", QStringLiteral("文字颜色")), m_textColor,
             Label(this, "lblBackColor", QStringLiteral("背景颜色")), m_backColor,
             Label(this, "lblBorderColor", QStringLiteral("边框颜色")), m_borderColor,
             Label(this, "lblBorderWidth", QStringLiteral("边框宽度")), m_borderWidth, m_borderAll, m_borderOutside,
             m_borderNone})
        colours->addWidget(w);
    colours->addStretch();
    auto *structure = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_insertRow, m_deleteRow, m_insertColumn, m_deleteColumn,
             Label(this, "lblColumnWidth", QStringLiteral("列宽")), m_columnWidth,
             Label(this, "lblRowHeight", QStringLiteral("行高")), m_rowHeight})
        structure->addWidget(w);
    structure->addStretch();

    m_cells = new QTableWidget(this);
    m_cells->setObjectName(QStringLiteral("tableCells"));
    m_cells->setMinimumSize(480, 200);
    m_cells->setShowGrid(true);
    m_cells->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_cells->setStyleSheet(QStringLiteral("QTableWidget { background: black; gridline-color: #404040; }"));

    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("imgPreview"));
    m_preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollPreview"));
    scroll->setWidget(m_preview);
    // The label keeps the size that RefreshPreview gives it, and the area scrolls when the picture
    // is larger.
    scroll->setWidgetResizable(false);
    scroll->setMinimumHeight(90);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: #202020; }"));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(false);
    ok->setAutoDefault(false);
    QPushButton *cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(format);
    layout->addLayout(colours);
    layout->addLayout(structure);
    layout->addWidget(m_cells, 1);
    layout->addWidget(Label(this, "lblPreview", QStringLiteral("显示效果")));
    layout->addWidget(scroll);
    layout->addWidget(buttons);
    resize(720, 560);
}

// Handlers that write to the table check m_showing first, directly or inside ChangeSelection.
// Those of buttons that act on clicked need no check of their own, since clicked is not raised by
// setChecked.
void TTableEditorDialog::Connect()
{
    // The signal comes for changes of font, colour and alignment as well as text, so without the
    // check every step of ShowCell would come back here and render the preview again.
    connect(m_cells, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (m_showing)
            return;
        if (TGridCell *cell = m_table.CellAt(item->row(), item->column()))
            cell->Text = item->text();
        RefreshPreview();
    });
    // Not guarded, as it only reads the table. It can therefore run in the middle of ShowTable,
    // when the cursor moves, and ShowCurrentFormat is written to allow that.
    connect(m_cells, &QTableWidget::currentCellChanged, this, [this] { ShowCurrentFormat(); });
    // The grid shows sizes one to one: a column dragged to 50 pixels is passed to the table as
    // width 50. ShowCurrentFormat then brings the width box into line.
    connect(m_cells->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (m_showing)
            return;
        m_table.SetColumnWidth(column, size);
        ShowCurrentFormat();
        RefreshPreview();
    });
    connect(m_cells->verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int size) {
        if (m_showing)
            return;
        m_table.SetRowHeight(row, size);
        ShowCurrentFormat();
        RefreshPreview();
    });
    // The box is editable, so this also runs for each letter typed, and the selected cells take
    // the unfinished name until it is complete. The inner lambda may capture by reference because
    // ChangeSelection calls it before returning.
    connect(m_fontName, &QComboBox::currentTextChanged, this,
            [this](const QString &name) { ChangeSelection([&](TGridCell &c) { c.FontName = name; }); });
    connect(m_fontSize, &QSpinBox::valueChanged, this,
            [this](int size) { ChangeSelection([&](TGridCell &c) { c.FontSize = size; }); });
    connect(m_bold, &QToolButton::toggled, this, [this](bool on) { ChangeSelection([&](TGridCell &c) { c.Bold = on; }); });
    connect(m_italic, &QToolButton::toggled, this,
            [this](bool on) { ChangeSelection([&](TGridCell &c) { c.Italic = on; }); });
    connect(m_underline, &QToolButton::toggled, this,
            [this](bool on) { ChangeSelection([&](TGridCell &c) { c.Underline = on; }); });
    // The three buttons form no exclusive group. ShowCurrentFormat, called at the end of
    // ChangeSelection, presses the one that matches the cell and releases the others; it also
    // presses a button again that a second click has released.
    const std::pair<QToolButton *, TGridAlign> aligns[] = {
        {m_alignLeft, TGridAlign::Start}, {m_alignCentre, TGridAlign::Centre}, {m_alignRight, TGridAlign::End}};
    for (const auto &[button, align] : aligns)
        connect(button, &QToolButton::clicked, this,
                [this, a = align] { ChangeSelection([&](TGridCell &c) { c.HorzAlign = a; }); });
    // The colour is read once, before any cell changes, because ChangeSelection ends by setting
    // this combo again from the current cell.
    connect(m_textColor, &TEasyColorComboBox::OnChange, this, [this] {
        const QRgb colour = FromWindows(m_textColor->GetSelectedColor());
        ChangeSelection([&](TGridCell &c) { c.TextColor = colour; });
    });
    connect(m_backColor, &TEasyColorComboBox::OnChange, this, [this] {
        const QRgb colour = FromWindows(m_backColor->GetSelectedColor());
        ChangeSelection([&](TGridCell &c) { c.Background = colour; });
    });
    connect(m_borderAll, &QToolButton::clicked, this, [this] { SetBorders(false, true); });
    connect(m_borderOutside, &QToolButton::clicked, this, [this] { SetBorders(true, true); });
    connect(m_borderNone, &QToolButton::clicked, this, [this] { SetBorders(false, false); });
    // Without a current cell the row number is -1, which max turns into 0. ShowTable keeps the
    // cursor on the same row number while the contents shift under it.
    connect(m_insertRow, &QToolButton::clicked, this, [this] {
        m_table.InsertRow(std::max(0, m_cells->currentRow()));
        ShowTable();
        RefreshPreview();
    });
    // The last row stays, which keeps the rule that the table has at least one cell.
    connect(m_deleteRow, &QToolButton::clicked, this, [this] {
        if (m_table.RowCount() > 1)
            m_table.RemoveRow(m_cells->currentRow());
        ShowTable();
        RefreshPreview();
    });
    connect(m_insertColumn, &QToolButton::clicked, this, [this] {
        m_table.InsertColumn(std::max(0, m_cells->currentColumn()));
        ShowTable();
        RefreshPreview();
    });
    connect(m_deleteColumn, &QToolButton::clicked, this, [this] {
        if (m_table.ColumnCount() > 1)
            m_table.RemoveColumn(m_cells->currentColumn());
        ShowTable();
        RefreshPreview();
    });
    // ShowTable carries the new width into the grid under m_showing, so the header's
    // sectionResized does not write it to the table a second time.
    connect(m_columnWidth, &QSpinBox::valueChanged, this, [this](int width) {
        if (m_showing)
            return;
        m_table.SetColumnWidth(m_cells->currentColumn(), width);
        ShowTable();
        RefreshPreview();
    });
    connect(m_rowHeight, &QSpinBox::valueChanged, this, [this](int height) {
        if (m_showing)
            return;
        m_table.SetRowHeight(m_cells->currentRow(), height);
        ShowTable();
        RefreshPreview();
    });
}

// Copies one table cell to the grid. Callers set m_showing first, since nearly every setter here
// raises itemChanged. Borders are not drawn in the grid; they appear only in the preview.
void TTableEditorDialog::ShowCell(int row, int column)
{
    const TGridCell &cell = m_table.Cell(row, column);
    QTableWidgetItem *item = m_cells->item(row, column);
    // An item is made only where the grid has none yet, as after a new row; setItem hands its
    // ownership to the grid.
    if (!item) {
        item = new QTableWidgetItem;
        m_cells->setItem(row, column, item);
    }
    item->setText(cell.Text);
    QFont font(cell.FontName);
    font.setPointSize(cell.FontSize);
    font.setBold(cell.Bold);
    font.setItalic(cell.Italic);
    font.setUnderline(cell.Underline);
    item->setFont(font);
    item->setForeground(QColor(cell.TextColor));
    item->setBackground(QColor(cell.Background));
    const Qt::Alignment horizontal = cell.HorzAlign == TGridAlign::Centre ? Qt::AlignHCenter
                                     : cell.HorzAlign == TGridAlign::End  ? Qt::AlignRight
                                                                          : Qt::AlignLeft;
    item->setTextAlignment(horizontal | Qt::AlignVCenter);
}

// Rebuilds the grid from m_table after its shape or a size has changed. The flag is simply cleared
// at the end, not restored, so this must not be called from within another guarded stretch.
void TTableEditorDialog::ShowTable()
{
    m_showing = true;
    // Read before the counts change, because removing rows or columns can move the cursor.
    const int row = m_cells->currentRow();
    const int column = m_cells->currentColumn();
    m_cells->setRowCount(m_table.RowCount());
    m_cells->setColumnCount(m_table.ColumnCount());
    for (int c = 0; c < m_table.ColumnCount(); ++c)
        m_cells->setColumnWidth(c, m_table.ColumnWidth(c));
    for (int r = 0; r < m_table.RowCount(); ++r) {
        m_cells->setRowHeight(r, m_table.RowHeight(r));
        for (int c = 0; c < m_table.ColumnCount(); ++c)
            ShowCell(r, c);
    }
    // Keeps the cursor inside the new shape. With row 2 current in a table cut from 3 rows to 2,
    // clamp(2, 0, 1) gives row 1; with no current cell, -1 becomes 0.
    m_cells->setCurrentCell(std::clamp(row, 0, m_table.RowCount() - 1), std::clamp(column, 0, m_table.ColumnCount() - 1));
    m_showing = false;
    ShowCurrentFormat();
}

// Shows the format of the current cell only, even when several cells are selected. The user's next
// change still goes to the whole selection.
void TTableEditorDialog::ShowCurrentFormat()
{
    const int row = std::max(0, m_cells->currentRow());
    const int column = std::max(0, m_cells->currentColumn());
    const TGridCell &cell = m_table.Cell(row, column);
    // The old state is kept and put back because this can run inside ShowTable; clearing the flag
    // here would let the rest of that fill pass for user input.
    const bool showing = m_showing;
    m_showing = true;
    // Signals are blocked for the controls written below. One added here must join the list, or
    // filling it would raise its change signal.
    const QList<QWidget *> controls{m_fontName, m_fontSize, m_bold, m_italic, m_underline, m_textColor, m_backColor,
                                    m_alignLeft, m_alignCentre, m_alignRight, m_columnWidth, m_rowHeight};
    for (QWidget *w : controls)
        w->blockSignals(true);
    m_fontName->setCurrentText(cell.FontName);
    // The box limits what it shows to 4 to 200, but with signals blocked the cell is untouched: a
    // size of 300 shows as 200 and stays 300 in the table.
    m_fontSize->setValue(cell.FontSize);
    m_bold->setChecked(cell.Bold);
    m_italic->setChecked(cell.Italic);
    m_underline->setChecked(cell.Underline);
    m_alignLeft->setChecked(cell.HorzAlign == TGridAlign::Start);
    m_alignCentre->setChecked(cell.HorzAlign == TGridAlign::Centre);
    m_alignRight->setChecked(cell.HorzAlign == TGridAlign::End);
    m_textColor->SetSelectedColor(ToWindows(cell.TextColor));
    m_backColor->SetSelectedColor(ToWindows(cell.Background));
    m_columnWidth->setValue(m_table.ColumnWidth(column));
    m_rowHeight->setValue(m_table.RowHeight(row));
    for (QWidget *w : controls)
        w->blockSignals(false);
    m_showing = showing;
}

// Gives one rectangle around all selected ranges, with columns as x and rows as y. Selecting only
// row 0, column 0 and row 2, column 3 gives QRect(0, 0, 4, 3), which takes in all 12 cells between
// them. Without a selection it is the current cell.
QRect TTableEditorDialog::SelectionBounds() const
{
    const QList<QTableWidgetSelectionRange> ranges = m_cells->selectedRanges();
    if (ranges.isEmpty())
        return QRect(std::max(0, m_cells->currentColumn()), std::max(0, m_cells->currentRow()), 1, 1);
    QRect bounds;
    for (const QTableWidgetSelectionRange &r : ranges)
        bounds |= QRect(r.leftColumn(), r.topRow(), r.columnCount(), r.rowCount());
    return bounds;
}

// Applies one change to exactly the selected cells, not to their bounding rectangle as SetBorders
// does, or to the current cell when none is selected. It does nothing while the dialog itself is
// filling controls.
void TTableEditorDialog::ChangeSelection(const std::function<void(TGridCell &)> &change)
{
    if (m_showing)
        return;
    // Points hold the column as x and the row as y, so the calls below pass y first.
    QList<QPoint> cells;
    for (const QModelIndex &index : m_cells->selectionModel()->selectedIndexes())
        cells << QPoint(index.column(), index.row());
    if (cells.isEmpty())
        cells << QPoint(std::max(0, m_cells->currentColumn()), std::max(0, m_cells->currentRow()));
    // Covers the loop only: ShowCell raises no handler work, and the format and preview are
    // refreshed once at the end instead of once per cell.
    m_showing = true;
    for (const QPoint &p : cells)
        if (TGridCell *cell = m_table.CellAt(p.y(), p.x())) {
            change(*cell);
            ShowCell(p.y(), p.x());
        }
    m_showing = false;
    ShowCurrentFormat();
    RefreshPreview();
}

// With outsideOnly, a cell gets just the edges on the rim of the bounds: in a 2 by 2 block the top
// left cell takes Left and Top. Otherwise each cell takes all four. With draw false the same edges
// are set to width 0.
void TTableEditorDialog::SetBorders(bool outsideOnly, bool draw)
{
    const QRect bounds = SelectionBounds();
    const TGridBorder edge{draw ? m_borderWidth->value() : 0, FromWindows(m_borderColor->GetSelectedColor())};
    // QRect::bottom() and right() name the last row and column inside, hence the <= in both loops.
    for (int r = bounds.top(); r <= bounds.bottom(); ++r)
        for (int c = bounds.left(); c <= bounds.right(); ++c) {
            TGridCell *cell = m_table.CellAt(r, c);
            if (!cell)
                continue;
            const bool left = !outsideOnly || c == bounds.left();
            const bool right = !outsideOnly || c == bounds.right();
            const bool top = !outsideOnly || r == bounds.top();
            const bool bottom = !outsideOnly || r == bounds.bottom();
            if (left)
                cell->Left = edge;
            if (right)
                cell->Right = edge;
            if (top)
                cell->Top = edge;
            if (bottom)
                cell->Bottom = edge;
            // A line is gone only when the neighbour's facing edge goes too.
            if (!draw) {
                // Clearing the cell in row 1, column 1 also clears Right of row 1, column 0 and
                // the three other facing edges. The test of n skips a side without a neighbour.
                // Drawing leaves the neighbours as they are.
                if (TGridCell *n = m_table.CellAt(r, c - 1); n && left)
                    n->Right = edge;
                if (TGridCell *n = m_table.CellAt(r, c + 1); n && right)
                    n->Left = edge;
                if (TGridCell *n = m_table.CellAt(r - 1, c); n && top)
                    n->Bottom = edge;
                if (TGridCell *n = m_table.CellAt(r + 1, c); n && bottom)
                    n->Top = edge;
            }
        }
    // The grid needs no update, as it shows no borders of the table.
    RefreshPreview();
}

QImage TTableEditorDialog::Preview() const { return TGridRenderer::Preview(m_table, m_colorMode); }

// Shows either a picture or an error text. The label's size is set by hand in both cases because
// the scroll area does not do it; the next good rendering replaces the text.
void TTableEditorDialog::RefreshPreview()
{
    QImage image;
    try {
        image = Preview();
    } catch (const TTextException &e) {
        // Larger than a board shows: the reason in place of the picture.
        m_preview->setText(e.Text());
        m_preview->adjustSize();
        return;
    }
    // Twice the LED size, pixel for pixel, so single dots stay visible.
    m_preview->setPixmap(QPixmap::fromImage(image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    m_preview->resize(image.size() * 2);
}
