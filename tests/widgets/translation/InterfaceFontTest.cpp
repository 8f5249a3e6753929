#include "translation/uInterfaceFont.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QTextLayout>

namespace {

// The face a character is drawn with in the font.
QString FaceOf(const QFont &font, const QString &character)
{
    QTextLayout layout(character, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.isEmpty() ? QString() : runs.first().rawFont().familyName();
}

} // namespace

// Whatever the system's locale, Chinese in the interface takes its Simplified forms from the
// face the program's pictures use, while Latin letters and the height of lines stay the
// platform's.
TEST(InterfaceFont, ChineseComesFromTheSimplifiedFaceAndLatinStaysThePlatforms)
{
    const QFont platform = QApplication::font();
    const QString latinFace = FaceOf(platform, QStringLiteral("A"));
    const int lineHeight = QFontMetrics(platform).height();
    TInterfaceFont::Install();
    const QStringList installed = QApplication::font().families();
    TInterfaceFont::Install();
    EXPECT_EQ(QApplication::font().families(), installed) << "a second call changes nothing";

    QLabel label;
    EXPECT_EQ(FaceOf(label.font(), QStringLiteral("图")), QStringLiteral("Noto Sans CJK SC"));
    EXPECT_EQ(FaceOf(label.font(), QStringLiteral("A")), latinFace);
    EXPECT_EQ(label.fontMetrics().height(), lineHeight);
    QApplication::setFont(platform);
}
