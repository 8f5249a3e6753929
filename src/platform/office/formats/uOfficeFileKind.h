#pragma once

#include <QByteArray>
#include <QString>

// What an office file is by its content, held against what its name says it is. The office
// program reads anything it is given, as text when nothing else fits: a file of random
// bytes named .docx would come back as pages of garbage. Every conversion is preceded by
// this check.
class TOfficeFileKind
{
public:
    // The kinds a name can promise, by extension.
    enum class TExpected {
        Anything,     // an extension no check is known for: the office program decides
        WordPackage,  // .docx and its siblings: a zip with the parts of a Word document
        ExcelPackage, // .xlsx ...
        SlidePackage, // .pptx ...
        OpenDocument, // .odt, .ods ...: a zip whose "mimetype" is OpenDocument's
        FlatDocument, // .fodt, .fods: OpenDocument's XML
        Compound,     // .doc, .xls, .ppt and their templates: a compound file
        Rtf,          // "{\rtf"
        WebPage,      // markup from its first character
        WebArchive,   // .mht: a MIME message, or markup
    };

    static TExpected ExpectedOf(const QString &fileName);
    // True when the file at Path holds what its name promises (or promises nothing this
    // checks); false too when it cannot be read.
    static bool Fits(const QString &path);
    static bool Fits(const QString &path, TExpected expected);

    // The opening of a text file, after a byte order mark and blanks.
    static bool IsRtf(const QByteArray &head);
    static bool IsMarkup(const QByteArray &head);
};
