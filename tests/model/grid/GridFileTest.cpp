/*
 * Checks that a grid table survives a save and a load, that odd values in its JSON are limited or
 * replaced by defaults, and that adding and removing rows and columns keeps cells and size limits
 * in order. Sample builds a table whose styled cell departs from plain text in many ways, and the
 * first test compares the loaded table with it as a whole. The JSON tests feed text straight to
 * TGridFile::FromJson or write a broken file by hand, because Save would not produce such input.
 */
#include "grid/uGridFile.h"
#include "uTextException.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TGridTable Sample()
{
    // The line break inside a cell and the Chinese headings make the round trip cover escaping and
    // encoding as well as plain text.
    TGridTable table = TGridTable::FromTexts({{QStringLiteral("名称"), QStringLiteral("数量")},
                                              {QStringLiteral("Apple\nred"), QStringLiteral("3")}});
    TGridCell *cell = table.CellAt(1, 1);
    cell->Bold = true;
    cell->Italic = true;
    cell->Underline = true;
    cell->FontName = QStringLiteral("黑体");
    cell->FontSize = 9;
    cell->TextColor = qRgb(0, 255, 0);
    cell->Background = qRgb(0, 0, 255);
    cell->HorzAlign = TGridAlign::End;
    cell->VertAlign = TGridAlign::Start;
    // One border is given a width and colour while another is explicitly the default, so both
    // forms pass through the file.
    cell->Left = TGridBorder{3, qRgb(255, 255, 0)};
    cell->Bottom = TGridBorder{};
    table.SetColumnWidth(0, 70);
    table.SetRowHeight(1, 33);
    return table;
}

TEST(GridFile, SavedTablesReadBackTheSame)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("vq1.cgr"));
    const TGridTable table = Sample();
    TGridFile::Save(table, file);
    EXPECT_EQ(TGridFile::Load(file), table);
    // Saving again replaces the file whole.
    TGridTable smaller(1, 1);
    TGridFile::Save(smaller, file);
    EXPECT_EQ(TGridFile::Load(file), smaller);
}

TEST(GridFile, ValuesAreKeptWithinTheirLimitsAndUnknownOnesIgnored)
{
    // The three column widths outnumber the two cells in the row, and the table takes the larger
    // count, 3. Numbers outside a range go to its nearest end: 0 becomes 1, 99999 becomes
    // MaxCellSize, -5 becomes 1. A value of the wrong type, such as the width "x" or the cell 5,
    // leaves the default.
    const QByteArray json = R"({"format": "pavix-table", "version": 7, "extra": [1, 2],
        "columnWidths": [0, 99999, "x"], "rowHeights": [-5],
        "cells": [[{"text": "a", "size": 1000, "color": "not a colour", "align": "sideways",
                    "left": {"width": 99, "color": "#00ff00"}, "future": true}, 5]]})";
    const TGridTable table = TGridFile::FromJson(json, QStringLiteral("t.cgr"));
    ASSERT_EQ(table.RowCount(), 1);
    ASSERT_EQ(table.ColumnCount(), 3);
    EXPECT_EQ(table.ColumnWidth(0), 1);
    EXPECT_EQ(table.ColumnWidth(1), TGridTable::MaxCellSize);
    EXPECT_EQ(table.ColumnWidth(2), TGridTable::DefaultColumnWidth);
    EXPECT_EQ(table.RowHeight(0), 1);
    const TGridCell &cell = table.Cell(0, 0);
    EXPECT_EQ(cell.Text, QStringLiteral("a"));
    EXPECT_EQ(cell.FontSize, 200);
    EXPECT_EQ(cell.TextColor, TGridCell().TextColor);
    EXPECT_EQ(cell.HorzAlign, TGridAlign::Start);
    EXPECT_EQ(cell.Left, (TGridBorder{16, qRgb(0, 255, 0)}));
    EXPECT_EQ(table.Cell(0, 1), TGridCell());
}

TEST(GridFile, FilesThatAreNoTablesRaiseWithTheirName)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("damaged.cgr"));
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text stops inside the cells array, so the format name is right but the JSON cannot be
    // parsed.
    file.write("{\"format\": \"pavix-table\", \"cells\": [");
    file.close();
    for (const QString &name : {damaged, dir.filePath(QStringLiteral("missing.cgr"))}) {
        try {
            TGridFile::Load(name);
            ADD_FAILURE() << "no error for " << name.toStdString();
        } catch (const TTextException &e) {
            EXPECT_TRUE(e.Text().contains(name)) << e.Text().toStdString();
        }
    }
    EXPECT_THROW(TGridFile::FromJson(R"({"format": "other"})", QStringLiteral("x")), TTextException);
}

TEST(GridTable, RowsAndColumnsComeAndGoWithinLimits)
{
    TGridTable table(2, 2);
    table.CellAt(1, 1)->Text = QStringLiteral("kept");
    // Inserting row 0 and column 1 moves the marked cell from (1, 1) to (2, 2); removing the same
    // two moves it back.
    table.InsertRow(0);
    table.InsertColumn(1);
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.ColumnCount(), 3);
    EXPECT_EQ(table.Cell(2, 2).Text, QStringLiteral("kept"));
    table.RemoveRow(0);
    table.RemoveColumn(1);
    EXPECT_EQ(table.Cell(1, 1).Text, QStringLiteral("kept"));
    // A row index past the end is ignored, and CellAt answers it with a null pointer, so callers
    // must test the result.
    table.RemoveRow(9);
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.CellAt(5, 0), nullptr);
    TGridTable huge(5000, 5000);
    EXPECT_EQ(huge.RowCount(), TGridTable::MaxRows);
    EXPECT_EQ(huge.ColumnCount(), TGridTable::MaxColumns);
}

} // namespace
