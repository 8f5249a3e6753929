#pragma once

#include <QString>

#include <array>

// The file types of the picture-region item kinds: index = item kind, each entry a list of
// "*.ext;" patterns. Only the Excel (6) and web-page (9) entries decide anything: how an
// office document is opened.
class FileFilterConstants
{
public:
    static constexpr int Count = 10;
    static const std::array<QString, Count> &Entries();
    static QString Entry(int index);

    // True when the file's extension is listed in entry Index. Extensions compare without
    // regard to letter case ("BOOK.XLSX" is a workbook).
    static bool ExtensionInEntry(const QString &fileName, int index);
};

// How an office document is laid out into pages.
enum class TOfficeDocumentKind {
    Word,    // every page, at the region's aspect
    Excel,   // the used range of the active sheet as one page
    WebPage, // read as a web page, then paged as a Word document
};

TOfficeDocumentKind OfficeDocumentKindOf(const QString &fileName);
