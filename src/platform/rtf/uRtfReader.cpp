#include "uRtfReader.h"

#include "uCodePage.h"
#include "uRtfDocumentBuilder.h"
#include "uRtfParser.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

bool LooksLikeRtf(QByteArrayView data)
{
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\r' || data[i] == '\n' || data[i] == '\t'))
        ++i;
    return data.sliced(i).startsWith("{\\rtf");
}

// Anything that is not RTF is the ANSI (GBK) text it would have been in a rich edit.
std::vector<RtfContent::TItem> PlainTextItems(QByteArrayView data)
{
    QString text = TCodePage(TCodePage::Gbk).Decode(data.toByteArray());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::vector<RtfContent::TItem> items;
    QTextCharFormat format;
    format.setFontPointSize(12);
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        RtfContent::TItem item;
        item.Paragraph.BlockChar = format;
        const QString shown = RtfContent::TextCharacters(line);
        if (!shown.isEmpty())
            item.Paragraph.Runs.push_back({shown, format, {}, {}, {}});
        items.push_back(std::move(item));
    }
    return items;
}

struct TReadItems
{
    std::vector<RtfContent::TItem> Items;
    TRtfReadReport Report;
    int DefaultTabTwips = 720;
    QString DefaultFamily;
};

TReadItems ReadItems(QByteArrayView rtf, bool namedDefault)
{
    TReadItems read;
    if (!LooksLikeRtf(rtf)) {
        read.Report.IsRtf = false;
        read.Items = PlainTextItems(rtf);
        return read;
    }
    TRtfParser parser(rtf, namedDefault);
    read.Items = parser.Parse();
    read.Report = parser.Report;
    read.DefaultTabTwips = parser.DefaultTabTwips();
    read.DefaultFamily = parser.DefaultFamily();
    return read;
}

// The face of the text's \\deff becomes the document's default; a text without one gets
// back the default the document had before any text was read into it.
void SetDefaultFamily(QTextDocument &document, const QString &family)
{
    static const char *const own = "rtfOwnDefaultFamily";
    QFont font = document.defaultFont();
    if (!document.property(own).isValid())
        document.setProperty(own, font.family());
    const QString wanted = family.isEmpty() ? document.property(own).toString() : family;
    if (font.family() == wanted)
        return;
    font.setFamily(wanted);
    document.setDefaultFont(font);
}

} // namespace

TRtfReadReport TRtfReader::Read(QByteArrayView rtf, QTextDocument &document)
{
    TReadItems read = ReadItems(rtf, false);
    TRtfDocumentBuilder::Build(read.Items, document);
    SetDefaultFamily(document, read.DefaultFamily);
    // Default tab stops every half inch unless the text says otherwise, as word
    // processors have them.
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(read.DefaultTabTwips / 15.0);
    document.setDefaultTextOption(option);
    return read.Report;
}

TRtfReadReport TRtfReader::Insert(QByteArrayView rtf, QTextCursor &cursor)
{
    TReadItems read = ReadItems(rtf, true);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    TRtfDocumentBuilder::Insert(read.Items, cursor);
    cursor.endEditBlock();
    return read.Report;
}
