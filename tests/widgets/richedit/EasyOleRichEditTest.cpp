/*
 * Exercises the rich edit through its own calls and through Qt input: key events, the clipboard
 * and drag events. A typical test loads a small RTF document with SetRTF, selects a range by
 * character position, then checks the plain text, the formats or the RTF that comes back. Some
 * tests read that RTF into a second document, which compares content and not the spelling of
 * control words, while spacing is looked up as exact twips. The clipboard belongs to the whole
 * application, so the tests that fill it clear it at their end.
 */
#include "RtfDocumentCompare.h"
#include "richedit/uEasyOleRichEdit.h"
#include "rtf/uRtfReader.h"
#include "rtf/uRtfTextDocument.h"

#include "TestDataPaths.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QDropEvent>
#include <QKeyEvent>
#include <QUrl>

using namespace RtfDocumentCompare;

namespace {

// A file that does not open fails the test without stopping it, and the caller goes on with an
// empty array.
QByteArray Fixture(const char *name)
{
    QFile file(QStringLiteral(PAVIX_TEST_DATA_DIR "/rtf/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// The body becomes 12 pt text (\fs counts half points) in red, colour 1 of the table. The space
// after \cf1 ends that control word, so a body may begin with text or with a control word of its
// own.
QString Rtf(const QString &body)
{
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
                          "{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\f0\\fs24\\cf1 ")
           + body + QStringLiteral("\\par}");
}

// The cursor is a separate object, so the edit has the selection only after setTextCursor. Equal
// start and end leave a bare caret.
void Select(TEasyOleRichEdit &edit, int start, int end)
{
    QTextCursor cursor(&edit.Document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

// The image has no alpha and PNG is lossless, so an opaque colour can be compared exactly after
// decoding.
QByteArray Png(QRgb color)
{
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(EasyOleRichEdit, TheWholeContentGoesInAndOutAsRtf)
{
    TEasyOleRichEdit edit;
    // Latin-1 maps each byte to one character, so the string carries the file's bytes unchanged.
    edit.SetRTF(QString::fromLatin1(Fixture("richedit-gbk.rtf")));
    TRtfTextDocument expected, back;
    TRtfReader::Read(Fixture("richedit-gbk.rtf"), expected);
    TRtfReader::Read(edit.GetRTF().toLatin1(), back);
    const QStringList differences = Differences(expected, back);
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(edit.toPlainText().left(4).toStdString(), "中文AB");
}

TEST(EasyOleRichEdit, LineSpaceIsSetOnlyOnASelectionAndReadInPixels)
{
    struct Case
    {
        int Value;
        bool Selected;
        int Read;
    };
    // 12 pt is 16 pixels; without a spacing of its own a paragraph reads 16 + 4.
    const Case cases[] = {{0, true, 20}, {-5, true, 20}, {20, false, 20}, {20, true, 20}, {33, true, 33}, {5, true, 5}};
    for (const Case &c : cases) {
        TEasyOleRichEdit edit;
        edit.SetRTF(Rtf(QStringLiteral("line one\\par line two")));
        // Position 12 is three characters into the second paragraph (eight characters, a
        // separator, then three), so the selection touches both.
        Select(edit, 0, c.Selected ? 12 : 0);
        edit.SetLineSpace(c.Value);
        EXPECT_EQ(edit.GetLineSpace(), c.Read) << c.Value << (c.Selected ? " selected" : "");
        const QTextBlockFormat first = edit.Document().begin().blockFormat();
        if (c.Selected && c.Value > 0) {
            EXPECT_EQ(first.lineHeightType(), QTextBlockFormat::FixedHeight);
            // A pixel is 15 twips here, so 33 pixels are 495. Rounding allows for a height stored
            // as a fraction.
            EXPECT_EQ(std::lround(first.lineHeight() * 15), c.Value * 15) << "twips";
            // In RTF a negative \sl is an exact height: 20 pixels give \sl-300.
            EXPECT_TRUE(edit.GetSelectedRTF().contains(QStringLiteral("\\sl-%1\\slmult0").arg(c.Value * 15)));
        } else {
            // Reading 20 is not proof enough: the case that sets 20 without a selection would read
            // the same if it had taken effect.
            EXPECT_NE(first.lineHeightType(), QTextBlockFormat::FixedHeight);
        }
    }
}

TEST(EasyOleRichEdit, WordSpaceReadsTheFirstSpacingOfTheSelection)
{
    TEasyOleRichEdit edit;
    edit.SetRTF(Rtf(QStringLiteral("abc中文")));
    Select(edit, 0, 5);
    EXPECT_EQ(edit.GetWordSpace(), 0);
    edit.SetWordSpace(2);
    EXPECT_EQ(edit.GetWordSpace(), 2);
    // Word spacing counts 20 twips to the unit, so 2 is written as 40, where line spacing counts
    // 15.
    EXPECT_TRUE(edit.GetSelectedRTF().contains(QLatin1String("\\expndtw40")));
    // Chinese text keeps its escapes whole.
    TRtfTextDocument back;
    TRtfReader::Read(edit.GetRTF().toLatin1(), back);
    EXPECT_EQ(back.toPlainText().toStdString(), "abc中文");

    edit.SetRTF(Rtf(QStringLiteral("\\expndtw-20 tight")));
    Select(edit, 0, 3);
    EXPECT_EQ(edit.GetWordSpace(), 0) << "a negative spacing reads as none";
}

TEST(EasyOleRichEdit, WritingTheSelectionKeepsItWhereItWas)
{
    TEasyOleRichEdit edit;
    edit.SetRTF(Rtf(QStringLiteral("0123456789")));
    Select(edit, 2, 6);
    // Two characters replace four but the range stays 2 to 6, so it now covers AB67.
    edit.SetSelectedRTF(Rtf(QStringLiteral("\\b AB")));
    EXPECT_EQ(edit.toPlainText().toStdString(), "01AB6789");
    EXPECT_EQ(edit.textCursor().selectionStart(), 2);
    EXPECT_EQ(edit.textCursor().selectionEnd(), 6);
    EXPECT_TRUE(CharAt(edit.Document(), 2).fontWeight() >= QFont::Bold);
}

TEST(EasyOleRichEdit, ApplyWordSpacingMarksEveryTopLevelRun)
{
    struct Case
    {
        const char *Rtf, *Result;
    };
    // The mark goes after a run's control words and before its text, where a \' escape counts as
    // text. A change of format starts a new run and needs a new mark. A nested group inherits the
    // spacing and stays as it is, a font table is passed over, and an older \expndtw remains but
    // is overridden by the one after it.
    const Case cases[] = {
        {"{\\rtf1\\f0\\fs16 abc}", "{\\rtf1\\f0\\fs16\\expndtw40 abc}"},
        {"{\\rtf1\\f0\\'d6\\'d0}", "{\\rtf1\\f0\\expndtw40\\'d6\\'d0}"},
        {"{\\rtf1 a\\b b\\b0 c}", "{\\rtf1\\expndtw40 a\\b\\expndtw40 b\\b0\\expndtw40 c}"},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 x}", "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\expndtw40 x}"},
        {"{\\rtf1 {\\b inner} outer}", "{\\rtf1\\expndtw40 {\\b inner} outer}"},
        {"{\\rtf1\\expndtw20 x}", "{\\rtf1\\expndtw20\\expndtw40 x}"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TEasyOleRichEdit::ApplyWordSpacing(QString::fromLatin1(c.Rtf), 40).toStdString(), c.Result) << c.Rtf;
}

TEST(EasyOleRichEdit, TypedTextIsRed)
{
    TEasyOleRichEdit edit;
    edit.show();
    QTest::keyClicks(&edit, QStringLiteral("LED "));
    // Chinese arrives as committed text, as from an input method.
    QKeyEvent chinese(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("屏"));
    QApplication::sendEvent(&edit, &chinese);
    EXPECT_EQ(edit.toPlainText().toStdString(), "LED 屏");
    EXPECT_EQ(CharAt(edit.Document(), 1).foreground().color(), QColor(255, 0, 0));
    // Selects everything typed, so that the spacing covers the whole text; 3 units are 60 twips.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    edit.SetWordSpace(3);
    EXPECT_TRUE(edit.GetRTF().contains(QLatin1String("\\expndtw60")));
    EXPECT_EQ(edit.VertAlignment(), vaTop);
}

TEST(EasyOleRichEdit, TakesTextRichTextAndPicturesButNoObjectsOrFiles)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("p.png"));
    {
        // The enclosing block closes the file, and so flushes it, before the picture is read.
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Png(0xFF00FF00));
    }
    const QString document = folder.filePath(QStringLiteral("d.doc"));
    QFile(document).open(QIODevice::WriteOnly);

    TEasyOleRichEdit edit;
    // The clipboard owns what it is given.
    auto *rtf = new QMimeData;
    // The two forms hold different words, so the text that arrives tells which one was used.
    rtf->setData(QStringLiteral("text/rtf"), Rtf(QStringLiteral("\\b bold")).toLatin1());
    rtf->setText(QStringLiteral("plain"));
    QApplication::clipboard()->setMimeData(rtf);
    edit.paste();
    EXPECT_EQ(edit.toPlainText().toStdString(), "bold") << "RTF wins over its plain text";
    EXPECT_TRUE(CharAt(edit.Document(), 0).fontWeight() >= QFont::Bold);
    QApplication::clipboard()->clear();

    auto *image = new QMimeData;
    image->setImageData(QImage::fromData(Png(0xFFFF0000)));
    QApplication::clipboard()->setMimeData(image);
    edit.paste();
    ASSERT_EQ(Images(edit.Document()).size(), 1);
    EXPECT_EQ(TRtfTextDocument::Image(edit.Document(), Images(edit.Document())[0].name()).pixel(1, 1), 0xFFFF0000);

    // A dropped picture file is a picture; any other file is refused.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(picture)});
    EXPECT_TRUE(edit.canInsertFromMimeData(&files));
    QMimeData other;
    other.setUrls({QUrl::fromLocalFile(document)});
    EXPECT_FALSE(edit.canInsertFromMimeData(&other));
    edit.show();
    // No real drag runs: the events go straight to the viewport in Qt's order of enter, move,
    // drop. They only point to the MIME data, which must outlive them.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &enter);
    QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &move);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit.viewport(), &drop);
    ASSERT_EQ(Images(edit.Document()).size(), 2) << "the dropped picture is in";
    QMimeData mixed;
    // One refused file refuses the whole set, even beside a picture that is accepted alone.
    mixed.setUrls({QUrl::fromLocalFile(picture), QUrl::fromLocalFile(document)});
    EXPECT_FALSE(edit.canInsertFromMimeData(&mixed));

    // HTML is rich text too, but a picture it names is not fetched.
    auto *html = new QMimeData;
    // The picture exists on disk, so a null image below means it was not loaded, not that it was
    // missing.
    html->setHtml(QStringLiteral("<b>web</b><img src=\"%1\">").arg(QUrl::fromLocalFile(picture).toString()));
    QApplication::clipboard()->setMimeData(html);
    edit.paste();
    const QList<QTextImageFormat> images = Images(edit.Document());
    ASSERT_EQ(images.size(), 3);
    // Counted because a loop that met no such name would pass without checking anything.
    int named = 0;
    for (const QTextImageFormat &image : images)
        if (image.name().startsWith(QLatin1String("file:"))) {
            ++named;
            EXPECT_TRUE(TRtfTextDocument::Image(edit.Document(), image.name()).isNull());
            EXPECT_TRUE(edit.Document().resource(QTextDocument::ImageResource, QUrl(image.name())).isNull());
        }
    EXPECT_EQ(named, 1);
    QApplication::clipboard()->clear();
}

TEST(EasyOleRichEdit, CopiesCarryRtf)
{
    TEasyOleRichEdit edit;
    edit.SetRTF(Rtf(QStringLiteral("复制 copy")));
    Select(edit, 0, 2);
    edit.copy();
    // The clipboard keeps ownership, so the data is read before the clipboard is cleared.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(QStringLiteral("text/rtf")));
    TRtfTextDocument back;
    TRtfReader::Read(data->data(QStringLiteral("text/rtf")), back);
    EXPECT_EQ(back.toPlainText().toStdString(), "复制");
    QApplication::clipboard()->clear();
}

TEST(EasyOleRichEdit, ShowsChineseAndLatinText)
{
    TEasyOleRichEdit edit;
    edit.resize(360, 120);
    edit.SetRTF(Rtf(QStringLiteral("欢迎光临 Welcome\\par {\\b\\fs40 LED 显示屏} 2024")));
    edit.show();
    QApplication::processEvents();
    const QImage shot = edit.grab().toImage();
    if (const QString folder = qEnvironmentVariable("PAVIX_SCREENSHOT_DIR"); !folder.isEmpty())
        shot.save(folder + QStringLiteral("/richedit.png"));
    // Counts strongly red pixels, the colour Rtf gives the text. This shows that text was painted,
    // not which characters.
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            red += qRed(shot.pixel(x, y)) > 200 && qGreen(shot.pixel(x, y)) < 80;
    EXPECT_GT(red, 200);
}
