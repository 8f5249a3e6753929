#pragma once

#include "uFileFilterConstants.h"
#include "office/formats/uFlatOdfEditor.h"
#include "office/convert/uOfficeConverter.h"

#include <QImage>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>

// The pages of one office document laid out for one region size, or why there are none.
struct TOfficePages
{
    TOfficeResult Result;
    QList<QImage> Pages; // each exactly the region's width and height
};

// Office documents turned into LED pages and files the editor can use, by the office
// converter (LibreOffice). Conversions run one at a time on one thread of their own; a
// caller waits for its result while the events of its own thread keep running. Results are
// kept by file, modification time and size (and region size for pages), so an unchanged
// document is converted once however many regions, previews and card builds ask for it,
// and a resized region never gets pages laid out for its old size. Safe from any thread.
class TOfficeImport
{
public:
    static TOfficeImport &Instance();
    ~TOfficeImport();

    // The converter in use; LibreOffice unless a test put a stand-in in its place (which
    // also forgets everything converted so far).
    void SetConverter(std::shared_ptr<IOfficeConverter> converter);
    std::shared_ptr<IOfficeConverter> Converter() const;
    bool IsAvailable() const;
    // What the user is told when no office converter is installed.
    static QString UnavailableMessage();

    // Each conversion is stopped and gives nothing once it runs longer than this.
    void SetTimeLimit(std::chrono::milliseconds limit);
    std::chrono::milliseconds TimeLimit() const;
    // Where the converter's profile and the intermediate files live (the system temporary
    // folder until set).
    void SetWorkFolder(const QString &folder);
    void ClearCache();

    // The page size, in points, a Word document is laid out on for a region: one and a
    // half times the region's width at 96 DPI, with the region's aspect.
    static TFlatOdfEditor::TPageGeometry WordPageFor(int width, int height);

    // Pages of FileName at Width x Height: every page of a Word document, of a web page and
    // of the used range of a workbook's active sheet, all laid out on the page a Word
    // document gets at their own size (a sheet larger than that page goes on as many as
    // it needs).
    std::shared_ptr<const TOfficePages> Pages(const QString &fileName, int width, int height);
    // The active sheet of a workbook as tab-separated Unicode text (UTF-16 with a byte
    // order mark, CRLF line ends); Target is replaced.
    TOfficeResult ConvertExcelToText(const QString &source, const QString &target);
    // A Word document as RTF; with RedTableBorders every drawn table border turns red (for
    // screens that show no other colours). With a TextWidth (pixels: the width its text is
    // shown at) it is laid out on a page of that width, as Pages lays a document out on its
    // page: tables wider than that are narrowed to it.
    // Target is replaced.
    TOfficeResult ConvertWordToRtf(const QString &source, const QString &target, bool redTableBorders,
                                   int textWidth = 0);

private:
    TOfficeImport();
    class TImpl;
    std::unique_ptr<TImpl> d;
};
