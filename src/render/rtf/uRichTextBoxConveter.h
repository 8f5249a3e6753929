#pragma once

#include "led/uLedBitmap.h"
#include "uRtfPageInfo.h"

#include <QList>
#include <QMetaObject>
#include <QRgb>

#include <utility>
#include <vector>

class QTextDocument;

// Cuts rich text into LED pages. Page mode: the text wrapped at the region width and cut
// into pages of whole lines (a line taller than the page is a page of its own). Single-line
// mode: the text as one running line, the number of region-wide screens it needs, and
// screen N cut out of that strip. Layout is at 96 DPI; documents are readied with
// RtfLedDocument::Prepare. Holds no window: any thread may use its own converter.
class TRichTextBoxConveter
{
public:
    static constexpr int Dpi = 96;

    // Trunc(pixels * 1440 / dpi) and Trunc(twips * dpi / 1440).
    static int PixelsToTwips(int pixels, int dpi = Dpi);
    static int TwipsToPixels(int twips, int dpi = Dpi);
    // The offset at which a page of text height Used is drawn in a bitmap of Height:
    // 0 top, 1 centred (negative when the text is taller), 2 bottom. Raises
    // TTextException "TextVerticalAlignment不存在的值。" for any other value.
    static int VerticalOffset(int alignment, int height, int used);

    int Paginate(QTextDocument &document, int width, bool singleLine, int height);
    int GetScreenCount(QTextDocument &document, int width, int height);
    int GetTrailingGap(QTextDocument &document, int width, int &lastPageHeight, int height);
    // The same gap for the Screens that GetScreenCount gave at that width just before,
    // without working them out again.
    int TrailingGap(QTextDocument &document, int width, int screens);
    int GetLastPageHeight(QTextDocument &document, int width, int height);
    // Page or screen N (1-based) as an opaque bitmap of Width x Height; null when there is
    // no such page. The page's text lies on black within the rows [first, second) it puts
    // in TextRows (when given); the rows above and below them are Margin.
    TLedBitmap RenderPage(QTextDocument &document, int width, int alignment, int pageNumber, int height,
                          QRgb margin = 0xFF000000, std::pair<int, int> *textRows = nullptr);
    // Reuse, when it is a bitmap of that size held nowhere else, takes the screen instead of
    // fresh memory.
    TLedBitmap RenderScreen(QTextDocument &document, int width, int alignment, int screenNumber, int height,
                            TLedBitmap reuse = {});

    TRichTextBoxConveter() = default;
    ~TRichTextBoxConveter();
    TRichTextBoxConveter(const TRichTextBoxConveter &) = delete;
    TRichTextBoxConveter &operator=(const TRichTextBoxConveter &) = delete;

    // The document's content changed: the next layout starts afresh.
    void ContentChanged()
    {
        m_laidOut = nullptr;
        m_unitsValid = false;
        m_oneLineWidth = -1;
    }

    void SetBackgroundColor(QRgb color) { m_background = color; }
    QRgb BackgroundColor() const { return m_background; }
    const QList<TRtfPageInfo> &Pages() const { return m_pages; }

    // A line, or a table row, of the layout (rows are not broken across pages): where it
    // lies, and its first and next character.
    struct TUnit
    {
        double Top = 0, Bottom = 0;
        int First = 0, Next = 0;
    };

private:
    // Hears of every edit of the document from now on (a new one forgets what was kept).
    void Watch(QTextDocument &document);
    // The lines and rows at that width, worked out again only when the layout changed.
    const std::vector<TUnit> &LayOut(QTextDocument &document, double width);
    bool OneLineAt(QTextDocument &document, int width);
    // The narrowest width at which a one-paragraph text stays on one line; 0 when the text
    // cannot be one line (several paragraphs, line breaks, tables). Kept until the content
    // changes: finding it lays the whole text out at several widths.
    int OneLineWidth(QTextDocument &document);
    int MeasureOneLineWidth(QTextDocument &document);
    TLedBitmap Draw(QTextDocument &document, TLedBitmap reuse, int width, int height, double x, double y,
                    const QRectF &clip, QRgb fill);
    TLedBitmap Draw(QTextDocument &document, TLedBitmap bitmap, double x, double y, const QRectF &clip);

    QList<TRtfPageInfo> m_pages;
    const QTextDocument *m_laidOut = nullptr;
    std::vector<TUnit> m_units;
    bool m_unitsValid = false;
    int m_oneLineWidth = -1; // not known
    const QTextDocument *m_watched = nullptr;
    QMetaObject::Connection m_edits; // any edit of the watched document drops the units and the width
    QMetaObject::Connection m_gone;  // and so does its end
    double m_laidOutWidth = 0;
    bool m_measuring = false;
    QRgb m_background = 0xFF000000;
};
