// Every page of page-mode text, for a long paragraph and for paragraphs of several faces,
// sizes and colours, on boards of both shapes, against the pages this renderer drew when
// they were last checked by eye: drawing the pages faster must not move a single pixel.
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

// Pages and a digest of all their pixels.
QByteArray PagesDigest(const QString &rtf, int width, int height, int alignment)
{
    RtfMaker maker(false, true);
    maker.SetFilterOptions(TColorFilterOptions::ForScreen(3, 0, 28));
    const int pages = maker.SetRtfText(rtf, width, 0, height);
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (int i = 1; i <= pages; ++i) {
        const TLedBitmap page = maker.RenderPage(i, alignment, 0, true);
        for (int y = 0; y < page.height(); ++y)
            digest.addData(QByteArrayView(reinterpret_cast<const char *>(page.constScanLine(y)), 4 * page.width()));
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
    };
    const TCase cases[] = {
        {"long paragraph 256 x 64 top", LongParagraph(), 256, 64, 0},
        {"long paragraph 256 x 64 centred", LongParagraph(), 256, 64, 1},
        {"long paragraph 1024 x 128 bottom", LongParagraph(), 1024, 128, 2},
        {"mixed 256 x 64 top", MixedParagraphs(), 256, 64, 0},
        {"mixed 160 x 96 centred", MixedParagraphs(), 160, 96, 1},
        {"mixed 1024 x 256 top", MixedParagraphs(), 1024, 256, 0},
    };
    const std::map<std::string, QByteArray> expected = {
        {"long paragraph 256 x 64 top", "16:2240af1a4289a741"},
        {"long paragraph 256 x 64 centred", "16:6f62fb6bdcf1da69"},
        {"long paragraph 1024 x 128 bottom", "2:e0fe2e2a5f70ba4f"},
        {"mixed 256 x 64 top", "5:22486ee07409291f"},
        {"mixed 160 x 96 centred", "4:ef1956c06892fe37"},
        {"mixed 1024 x 256 top", "1:b1600ed41a42eb02"},
    };
    for (const TCase &c : cases) {
        const QByteArray digest = PagesDigest(c.Rtf, c.Width, c.Height, c.Alignment);
        const auto found = expected.find(c.What);
        if (found == expected.end() || found->second != digest)
            ADD_FAILURE() << c.What << " draws other pages than before; now {\"" << c.What << "\", \""
                          << digest.constData() << "\"},";
    }
}

} // namespace
