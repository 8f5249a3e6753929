#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Rewrites a flat OpenDocument file (.fodt, .fods) as LibreOffice wrote it, changing only
// the attributes that decide how it prints. Everything else passes through token by token,
// so text, spacing and embedded pictures stay as they were.
class TFlatOdfEditor
{
public:
    struct TPageGeometry
    {
        double WidthPt = 0;
        double HeightPt = 0;
    };

    // Every page style of a text document: this size, no margins, its header and footer on
    // the page's edges with no spacing to the text; tables wider than the page narrowed to
    // it.
    static bool SetTextPages(QByteArray &document, const TPageGeometry &page);

    // A spreadsheet prints only the given sheet (0-based; the sheet the document names as
    // its active one when ActiveSheet is negative, else the first), its used range at its
    // own size on pages of this size (as many as it needs), with grid lines and without
    // margins, header or footer.
    // Answers the index of the sheet that prints, -1 when the document could not be read.
    static int SetSheetPage(QByteArray &document, const TPageGeometry &page, int activeSheet);

    // The index of the sheet the document's view settings name as active; -1 when none.
    static int ActiveSheetOf(const QByteArray &document);
    // The name the view settings give the active sheet (a flat document, or the settings
    // part of a packed one); empty when none.
    static QString ActiveSheetName(const QByteArray &document);
    static QStringList SheetNames(const QByteArray &document);

    // The cells of a sheet that hold something (a value, text or a drawing), from the
    // first row and column used to the last; empty when the sheet holds nothing.
    struct TRange
    {
        qint64 FirstRow = -1, FirstColumn = -1, LastRow = -1, LastColumn = -1;
        bool IsEmpty() const { return FirstRow < 0; }
    };
    static TRange UsedRange(const QByteArray &document, int sheet);

    // Every drawn border of every table cell turns red.
    static bool MakeTableBordersRed(QByteArray &document);
};
