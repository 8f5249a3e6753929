#pragma once

#include "grid/uGridTable.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QSpinBox;
class QTableWidget;
class QToolButton;
class TEasyColorComboBox;

// The table editor: the cells of a table item with their text, font, colours, alignment
// and borders, rows and columns added and removed, sizes in LED pixels, and a preview of
// the table as the board shows it in the screen's colour mode.
class TTableEditorDialog : public QDialog
{
    Q_OBJECT
public:
    // ColorMode: 0 single, 1 double, 2 full colour (the colours offered follow it).
    TTableEditorDialog(const TGridTable &table, int colorMode, QWidget *parent = nullptr);

    const TGridTable &Table() const { return m_table; }
    QImage Preview() const;

private:
    void BuildControls();
    void Connect();
    // The widget shows the table again (rows, columns, sizes, every cell).
    void ShowTable();
    void ShowCell(int row, int column);
    void ShowCurrentFormat();
    void RefreshPreview();
    // Applies Change to every selected cell (the current one when nothing is selected).
    void ChangeSelection(const std::function<void(TGridCell &)> &change);
    QRect SelectionBounds() const;
    void SetBorders(bool outsideOnly, bool draw);
    QToolButton *Tool(const char *name, const QString &text, const QString &hint, bool checkable = false);

    TGridTable m_table;
    int m_colorMode;
    bool m_showing = false;

    QTableWidget *m_cells = nullptr;
    QComboBox *m_fontName = nullptr;
    QSpinBox *m_fontSize = nullptr;
    QToolButton *m_bold = nullptr;
    QToolButton *m_italic = nullptr;
    QToolButton *m_underline = nullptr;
    QToolButton *m_alignLeft = nullptr;
    QToolButton *m_alignCentre = nullptr;
    QToolButton *m_alignRight = nullptr;
    TEasyColorComboBox *m_textColor = nullptr;
    TEasyColorComboBox *m_backColor = nullptr;
    TEasyColorComboBox *m_borderColor = nullptr;
    QSpinBox *m_borderWidth = nullptr;
    QToolButton *m_borderAll = nullptr;
    QToolButton *m_borderOutside = nullptr;
    QToolButton *m_borderNone = nullptr;
    QToolButton *m_insertRow = nullptr;
    QToolButton *m_deleteRow = nullptr;
    QToolButton *m_insertColumn = nullptr;
    QToolButton *m_deleteColumn = nullptr;
    QSpinBox *m_columnWidth = nullptr;
    QSpinBox *m_rowHeight = nullptr;
    QLabel *m_preview = nullptr;
};
