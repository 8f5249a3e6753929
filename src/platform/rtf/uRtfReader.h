#pragma once

#include <QByteArrayView>
#include <QStringList>

class QTextCursor;
class QTextDocument;

// What a read made of its input: whether it was RTF at all (anything else is read as
// plain GBK text), and the damage it met. The text that could be read is always there.
struct TRtfReadReport
{
    bool IsRtf = true;
    QStringList Warnings;
};

// Reads RTF into a QTextDocument: what rich edits, older projects and item files hold
// (GBK text in \'xx pairs, \uN with fallbacks, font and colour tables, character and
// paragraph formatting) and what LibreOffice writes for Word files (tables with borders,
// shading, merged and nested cells, PNG and JPEG pictures also inside drawing shapes, list
// texts; the associated fonts Word writes around its runs). Anything else is
// skipped. The input is outside data: group nesting is bounded, binary and picture data
// never reach past the bytes present, and nothing is fetched (a field shows its result,
// linked pictures and included files stay out).
class TRtfReader
{
public:
    static constexpr int MaxGroupDepth = 256;
    // Pictures larger than this on either side are left out.
    static constexpr int MaxPictureSide = 16384;
    // So are pictures that decode to more bytes than this, and those past the total of
    // one read: a few bytes of PNG can declare a picture of hundreds of megabytes, and the
    // document keeps every picture decoded.
    static constexpr qint64 MaxPictureBytes = qint64(64) << 20;
    static constexpr qint64 MaxPictureBytesInAll = qint64(128) << 20;

    // Replaces the document's content. Text that names no face takes the document's
    // default, whose face becomes the text's default face (\deff).
    static TRtfReadReport Read(QByteArrayView rtf, QTextDocument &document);
    // Inserts at the cursor, replacing its selection; text in the default face names it.
    static TRtfReadReport Insert(QByteArrayView rtf, QTextCursor &cursor);
};
