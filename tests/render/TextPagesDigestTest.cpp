// Every page of page-mode text, for a long paragraph, for paragraphs of several faces,
// sizes and colours and for tables and highlighted words, on boards of both shapes up to
// 4096 x 1024 and on screens of one, two and full colours, and every screen of one-line
// text, against the pages this renderer drew when they were last checked by eye: drawing
// the pages faster must not move a single pixel.
#include "RtfTestText.h"
#include "rtf/uRtfMaker.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <iostream>
#include <map>

namespace {

QString LongParagraph()
{
    QString text;
    for (int i = 0; i < 12; ++i)
        text += QStringLiteral("欢迎光临本店 LED Display 2024 今日特价商品 wrap-me-anywhere-please ");
    return RtfTestText::Document(QStringLiteral("\\pard\\plain\\f0\\fs28\\cf1 ") + text + QStringLiteral("\\par "));
}

QString MixedParagraphs()
{
    return RtfTestText::Document(
        QStringLiteral("\\pard\\plain\\f1\\fs20\\cf1 Small Arial line that wraps over the board, twice over.\\par "
                       "\\pard\\qc\\plain\\f0\\fs40\\cf2 居中的大字\\par "
                       "\\pard\\sl-480\\slmult0\\plain\\f2\\fs24\\cf3 Fixed line height in Courier New, long "
                       "enough to take several lines on a narrow board.\\par "
                       "\\pard\\qr\\plain\\f0\\fs24\\cf1 右对齐 right aligned\\par "),
        QStringLiteral("\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red255\\green255\\blue0;"));
}

// A table, highlighted and shaded words, yellow (blue on a screen of two colours), magenta
// (a neighbour on such a screen) and a line far taller than a small board.
QString TablesAndHighlights()
{
    return RtfTestText::Document(
        QStringLiteral("\\pard\\plain\\f0\\fs24\\cf1 表格前 before the table\\par "
                       "\\trowd\\trgaph60\\clbrdrt\\brdrs\\brdrw15\\clbrdrb\\brdrs\\brdrw15\\cellx1800"
                       "\\clcbpat2\\cellx3600\\pard\\intbl\\plain\\f1\\fs20\\cf1 Cell one\\cell {\\f0 第二格} two\\cell\\row "
                       "\\trowd\\trgaph60\\cellx1800\\cellx3600\\pard\\intbl\\plain\\f0\\fs28\\cf3 黄色\\cell "
                       "\\plain\\f1\\fs20\\cf1 last\\cell\\row "
                       "\\pard\\plain\\f1\\fs24\\cf1\\highlight2 highlighted\\highlight0  and {\\cb3 shaded} words "
                       "{\\cf3 yellow {\\f0 黄}} {\\cf4 magenta}\\par "
                       "\\pard\\qc\\plain\\f0\\fs96\\cf2 大\\par "),
        QStringLiteral("\\red255\\green0\\blue0;\\red0\\green255\\blue0;\\red255\\green255\\blue0;"
                       "\\red255\\green0\\blue255;"));
}

// The benchmark's text: mixed words as one long paragraph of red 宋体 at 18 points.
QString BoardParagraph()
{
    QString text;
    for (int i = 0; text.size() < 1000; ++i)
        text += i % 2 ? QStringLiteral("LED Display 2024 ") : QStringLiteral("欢迎光临本店今日特价商品");
    return RtfTestText::Document(QStringLiteral("\\pard\\plain\\f0\\fs36\\cf1 ") + text + QStringLiteral("\\par "));
}

struct TPagesOf
{
    int Colors = 3; // the screen's colour mode
    bool MapColors = true;
    bool SingleLine = false;
};

// Pages and a digest of all their pixels.
QByteArray PagesDigest(const QString &rtf, int width, int height, int alignment, TPagesOf of = {})
{
    RtfMaker maker(of.SingleLine, true);
    maker.SetFilterOptions(TColorFilterOptions::ForScreen(of.Colors, 0, 28));
    const int pages = maker.SetRtfText(rtf, width, 0, height);
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (int i = 1; i <= pages; ++i) {
        const TLedBitmap page = of.SingleLine ? maker.RenderLinePage(i, alignment, of.MapColors)
                                              : maker.RenderPage(i, alignment, 0, of.MapColors);
        for (int y = 0; y < page.height(); ++y)
            digest.addData(QByteArrayView(reinterpret_cast<const char *>(page.constScanLine(y)), 4 * qsizetype{page.width()}));
    }
    return QByteArray::number(pages) + ':' + digest.result().toHex().left(16);
}

TEST(TextPagesDigest, EveryPageAsBefore)
{
    struct TCase
    {
        const char *What;
        QString Rtf;
        int Width, Height, Alignment;
        TPagesOf Of = {};
    };
    const TCase cases[] = {
        {"long paragraph 256 x 64 top", LongParagraph(), 256, 64, 0},
        {"long paragraph 256 x 64 centred", LongParagraph(), 256, 64, 1},
        {"long paragraph 1024 x 128 bottom", LongParagraph(), 1024, 128, 2},
        {"mixed 256 x 64 top", MixedParagraphs(), 256, 64, 0},
        {"mixed 160 x 96 centred", MixedParagraphs(), 160, 96, 1},
        {"mixed 1024 x 256 top", MixedParagraphs(), 1024, 256, 0},
        {"mixed 256 x 64 colours kept", MixedParagraphs(), 256, 64, 2, {3, false}},
        {"tables 256 x 64 top", TablesAndHighlights(), 256, 64, 0},
        {"tables 200 x 48 centred", TablesAndHighlights(), 200, 48, 1},
        {"tables 200 x 48 bottom, two colours", TablesAndHighlights(), 200, 48, 2, {2}},
        {"tables 640 x 32 centred, one colour", TablesAndHighlights(), 640, 32, 1, {1}},
        {"board 256 x 64 centred", BoardParagraph(), 256, 64, 1},
        {"board 4096 x 1024 centred", BoardParagraph(), 4096, 1024, 1},
        {"one line 256 x 32 centred", BoardParagraph(), 256, 32, 1, {3, true, true}},
        {"one line of lines 128 x 64 top", MixedParagraphs(), 128, 64, 0, {3, true, true}},
    };
    const std::map<std::string, QByteArray> expected = {
        {"long paragraph 256 x 64 top", "16:2240af1a4289a741"},
        {"long paragraph 256 x 64 centred", "16:6f62fb6bdcf1da69"},
        {"long paragraph 1024 x 128 bottom", "2:e0fe2e2a5f70ba4f"},
        {"mixed 256 x 64 top", "5:22486ee07409291f"},
        {"mixed 160 x 96 centred", "4:ef1956c06892fe37"},
        {"mixed 1024 x 256 top", "1:b1600ed41a42eb02"},
        {"mixed 256 x 64 colours kept", "5:392036455156923d"},
        {"tables 256 x 64 top", "4:e956165b242341ff"},
        {"tables 200 x 48 centred", "4:e728f08fd336ac39"},
        {"tables 200 x 48 bottom, two colours", "4:46187d3b6f90f954"},
        {"tables 640 x 32 centred, one colour", "5:cbb599f355d521ae"},
        {"board 256 x 64 centred", "70:34b0442a1a33067d"},
        {"board 4096 x 1024 centred", "1:3a8cce81dcc4220f"},
        {"one line 256 x 32 centred", "68:346efdde936f6b08"},
        {"one line of lines 128 x 64 top", "16:d178a4dd3fa4567d"},
    };
    for (const TCase &c : cases) {
        const QByteArray digest = PagesDigest(c.Rtf, c.Width, c.Height, c.Alignment, c.Of);
        const auto found = expected.find(c.What);
        if (found == expected.end() || found->second != digest)
            ADD_FAILURE() << c.What << " draws other pages than before; now {\"" << c.What << "\", \""
                          << digest.constData() << "\"},";
    }
}

} // namespace
