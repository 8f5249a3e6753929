/*
 * Checks how fonts named in Windows terms behave on this system: each stored face must resolve to
 * an installed one that has Chinese glyphs, and text must be measured at a fixed resolution and
 * drawn in pure pen colour. Substitutes have to be installed before a stored name is resolved
 * through QFont.
 */
#include "led/uLedFonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QPainter>

namespace {

// Counts pixels that are neither the background nor the pen colour: antialiasing leaves
// blends behind.
int BlendedPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // These two values are the fill and the pen of the drawing test below; with another
            // pen every inked pixel would count as a blend.
            if (p != 0xFF000000 && p != 0xFFFF0000)
                ++n;
        }
    return n;
}

} // namespace

TEST(LedFonts, WindowsFacesMapToInstalledFacesThatDrawChinese)
{
    TLedFonts::InstallSubstitutes();
    struct Case
    {
        QString Stored;
        QString Expected;
    };
    // Simplified and Traditional spellings lead to different faces: 宋体 goes to the SC serif, 宋體 to
    // the TC one.
    const Case cases[] = {
        {QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC")},
        {QStringLiteral("黑体"), QStringLiteral("Noto Sans CJK SC")},
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("細明體"), QStringLiteral("Noto Serif CJK TC")},
        {QStringLiteral("新細明體"), QStringLiteral("Noto Serif CJK TC")},
        {QStringLiteral("標楷體"), QStringLiteral("Noto Serif CJK TC")},
        {QStringLiteral("微軟正黑體"), QStringLiteral("Noto Sans CJK TC")},
        {QStringLiteral("PMingLiU"), QStringLiteral("Noto Serif CJK TC")},
        {QStringLiteral("MingLiU"), QStringLiteral("Noto Serif CJK TC")},
        {QStringLiteral("DFKai-SB"), QStringLiteral("Noto Serif CJK TC")},
        {QStringLiteral("Microsoft JhengHei"), QStringLiteral("Noto Sans CJK TC")},
        {QStringLiteral("宋體"), QStringLiteral("Noto Serif CJK TC")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TLedFonts::InstalledFace(c.Stored), c.Expected) << c.Stored.toStdString();
        QFont font(c.Stored);
        font.setPixelSize(16);
        // InstalledFace only gives a name. QFontInfo tells which family Qt really picks, so a font
        // that is not installed shows up here.
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), c.Expected) << "installed face of " << c.Stored.toStdString()
                                             << " (is the font package there?)";
        EXPECT_TRUE(TLedFonts::Metrics(font).inFont(QChar(0x5E74))) << "年 in " << c.Stored.toStdString();
    }
}

TEST(LedFonts, MeasuresAtNinetySixDpiAndDrawsWithoutBlends)
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(12);
    // 12 pt at 96 DPI is 16 px.
    EXPECT_EQ(QFontInfo(font).pixelSize() > 0, true);
    EXPECT_GE(TLedFonts::Metrics(font).height(), 16);
    EXPECT_EQ(TLedFonts::Device()->logicalDpiY(), TLedFonts::Dpi);

    QImage image(120, 24, QImage::Format_ARGB32);
    // 3780 dots per metre times 0.0254 is about 96 DPI, so the point size scales on this image as
    // it does on the measuring device.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(0xFF000000);
    QPainter painter(&image);
    painter.setFont(TLedFonts::ForLed(font));
    painter.setPen(QColor(255, 0, 0));
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("年月日 12:30"));
    painter.end();
    EXPECT_EQ(BlendedPixels(image), 0);
}
