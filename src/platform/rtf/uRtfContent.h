#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <memory>
#include <vector>

// What the RTF reader collected, before it becomes a QTextDocument: paragraphs and
// tables in reading order. Tables are gathered whole because a row's cell definitions may
// come after its cells (nested rows give them at the row's end).
namespace RtfContent {

// Text as a document holds it: control characters other than the tab, and the marks a
// document uses for its own structure (frames, pictures), are dropped.
inline QString TextCharacters(QString text)
{
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t') || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1 || u == 0x2029;
    });
    return text;
}

struct TRun
{
    QString Text;
    QTextCharFormat Format;
    // A picture instead of text: its pixels, the bytes it came as and its shown size.
    QImage Image;
    QByteArray ImageBytes;
    QSizeF ImageSize;

    bool IsImage() const { return !Image.isNull(); }
};

struct TParagraph
{
    QTextBlockFormat Block;
    QTextCharFormat BlockChar;
    std::vector<TRun> Runs;
};

struct TTable;

// A paragraph or a table.
struct TItem
{
    TParagraph Paragraph;
    std::unique_ptr<TTable> Table;
};

struct TBorder
{
    bool Set = false;   // given for this edge (a "no border" too)
    int WidthTwips = 0; // 0: no border
    QColor Color;       // invalid: automatic
    int Style = 0;      // QTextFrameFormat::BorderStyle
};

struct TCellDef
{
    int RightTwips = 0;
    TBorder Top, Left, Bottom, Right;
    QColor Background;                         // invalid: none
    bool MergeFirst = false, Merged = false;   // horizontal merge
    bool VMergeFirst = false, VMerged = false; // vertical merge
    int VerticalAlign = 0;                     // 0 top, 1 middle, 2 bottom
};

struct TRowDef
{
    int LeftTwips = 0;
    int GapTwips = 0;
    int PaddingTwips[4] = {-1, -1, -1, -1}; // top, left, bottom, right; -1: from the gap
    int Alignment = 0;                      // 0 left, 1 centre, 2 right
    TBorder Top, Left, Bottom, Right, InsideH, InsideV;
    std::vector<TCellDef> Cells;
};

struct TCell
{
    std::vector<TItem> Items;
};

struct TRow
{
    TRowDef Def;
    std::vector<TCell> Cells;
};

struct TTable
{
    std::vector<TRow> Rows;
};

} // namespace RtfContent
