/*
 * Sets a document up for LED drawing and then edits the formats of its content in place. The
 * set-up covers what belongs to the document as a whole: margin, default font, wrapping, paint
 * device and picture handler. The two format passes only reach text that is already there, so they
 * have to run again after each load.
 */
#include "uRtfLedDocument.h"

#include "led/uLedFonts.h"
#include "uRtfImageObject.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

namespace RtfLedDocument {

void Prepare(QTextDocument &document)
{
    document.setDocumentMargin(0);
    // The format passes touch the whole text; without an undo stack no former state is kept for
    // them.
    document.setUndoRedoEnabled(false);
    QFont font = TLedFonts::ForLed(QFont(QStringLiteral("宋体")));
    font.setPointSize(12);
    document.setDefaultFont(font);
    // Words longer than the width break inside, as in a rich edit.
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    layout->setPaintDevice(TLedFonts::Device());
    // The document is the handler's parent and deletes it at its own end.
    layout->registerHandler(QTextFormat::ImageObject, new TRtfImageObject(&document));
}

void SetNoAntialiasing(QTextDocument &document)
{
    // One edit: the cursors need no line positions and the layout hears of it once.
    QTextCursor all(&document);
    all.beginEditBlock();
    all.select(QTextCursor::Document);
    QTextCharFormat led;
    led.setFontStyleStrategy(QFont::NoAntialias);
    led.setFontHintingPreference(QFont::PreferFullHinting);
    // Merging sets these two properties alone; fonts, sizes and colours of the text stay as they
    // were read.
    all.mergeCharFormat(led);
    // An empty paragraph has no characters for the merge above to reach, so the character format
    // of each block is set as well.
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        QTextCursor block(b);
        block.mergeBlockCharFormat(led);
    }
    all.endEditBlock();
}

namespace {

// Colours are compared without their alpha, so 0x00FFFF00 matches 0xFFFFFF00, while the new colour
// is always set opaque. The brush keeps its style. The result tells the caller whether the format
// needs writing back.
bool Swap(QTextFormat &format, int property, QRgb from, QRgb to)
{
    if (!format.hasProperty(property))
        return false;
    QBrush brush = format.brushProperty(property);
    if ((brush.color().rgb() & 0xFFFFFF) != (from & 0xFFFFFF))
        return false;
    brush.setColor(QColor::fromRgb(to));
    format.setProperty(property, brush);
    return true;
}

bool SwapAll(QTextFormat &format, QRgb from, QRgb to)
{
    bool changed = false;
    // Swap stands before the "or": the other way round, the first change would keep the remaining
    // properties from being looked at.
    for (const int p : {int(QTextFormat::ForegroundBrush), int(QTextFormat::BackgroundBrush),
                        int(QTextFormat::TableCellTopBorderBrush), int(QTextFormat::TableCellLeftBorderBrush),
                        int(QTextFormat::TableCellBottomBorderBrush), int(QTextFormat::TableCellRightBorderBrush)})
        changed = Swap(format, p, from, to) || changed;
    return changed;
}

} // namespace

void ReplaceColor(QTextDocument &document, QRgb from, QRgb to)
{
    // Fragments first (cells keep their format in their first fragment's mark, which
    // the fragment walk does not visit), then the blocks and cells; all as one edit.
    QTextCursor edit(&document);
    edit.beginEditBlock();
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            QTextFormat format = it.fragment().charFormat();
            if (!SwapAll(format, from, to))
                continue;
            QTextCursor c(&document);
            c.setPosition(it.fragment().position());
            // The selection covers this fragment alone. Its whole format is replaced, by a copy
            // that differs only in the swapped brushes.
            c.setPosition(it.fragment().position() + it.fragment().length(), QTextCursor::KeepAnchor);
            c.setCharFormat(format.toCharFormat());
        }
        QTextFormat blockFormat = b.blockFormat();
        if (SwapAll(blockFormat, from, to))
            QTextCursor(b).setBlockFormat(blockFormat.toBlockFormat());
        if (QTextTable *table = QTextCursor(b).currentTable()) {
            QTextTableCell cell = table->cellAt(b.position());
            // A cell may hold several paragraphs; only the one that opens the cell changes the
            // cell's format, so this is done once per cell.
            if (cell.isValid() && cell.firstPosition() == b.position()) {
                QTextFormat cellFormat = cell.format();
                if (SwapAll(cellFormat, from, to))
                    cell.setFormat(cellFormat.toCharFormat());
            }
        } else {
            QTextFormat blockChar = b.charFormat();
            if (SwapAll(blockChar, from, to))
                QTextCursor(b).setBlockCharFormat(blockChar.toCharFormat());
        }
    }
    edit.endEditBlock();
}

} // namespace RtfLedDocument
