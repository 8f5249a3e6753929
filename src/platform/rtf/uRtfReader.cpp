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

std::vector<RtfContent::TItem> ReadItems(QByteArrayView rtf, TRtfReadReport &report, int &defaultTabTwips)
{
    defaultTabTwips = 720;
    if (!LooksLikeRtf(rtf)) {
        report.IsRtf = false;
        return PlainTextItems(rtf);
    }
    TRtfParser parser(rtf);
    std::vector<RtfContent::TItem> items = parser.Parse();
    report = parser.Report;
    defaultTabTwips = parser.DefaultTabTwips();
    return items;
}

} // namespace

TRtfReadReport TRtfReader::Read(QByteArrayView rtf, QTextDocument &document)
{
    TRtfReadReport report;
    int defaultTab = 0;
    std::vector<RtfContent::TItem> items = ReadItems(rtf, report, defaultTab);
    TRtfDocumentBuilder::Build(items, document);
    // Default tab stops every half inch unless the text says otherwise, as word
    // processors have them.
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(defaultTab / 15.0);
    document.setDefaultTextOption(option);
    return report;
}

TRtfReadReport TRtfReader::Insert(QByteArrayView rtf, QTextCursor &cursor)
{
    TRtfReadReport report;
    int defaultTab = 0;
    std::vector<RtfContent::TItem> items = ReadItems(rtf, report, defaultTab);
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    TRtfDocumentBuilder::Insert(items, cursor);
    cursor.endEditBlock();
    return report;
}
