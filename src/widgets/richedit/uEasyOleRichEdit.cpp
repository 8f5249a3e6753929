/*
 * Carries text between a QTextEdit and RTF, and decides what a paste or drop may bring in.
 * TRtfReader and TRtfWriter do the conversion, while the spacing methods work on the formats of
 * the current selection. Three units meet here: RTF counts twips, 15 to a pixel at 96 DPI and 20
 * to a point, and the document keeps line heights and letter spacing in pixels. For a drop,
 * canInsertFromMimeData answers first and insertFromMimeData then sorts the data by the same
 * helpers, so a format added to one has to be added to the other.
 */
#include "uEasyOleRichEdit.h"

#include "rtf/uRtfReader.h"
#include "rtf/uRtfTextDocument.h"
#include "rtf/uRtfWriter.h"
#include "uAnsiText.h"
#include "led/uPictureBudget.h"
#include "led/uPictureLoader.h"
#include "uTextException.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QUrl>

namespace {

const QStringList RtfFormats = {QStringLiteral("text/rtf"), QStringLiteral("text/richtext"),
                                QStringLiteral("application/rtf"), QStringLiteral("application/x-rtf")};

// The order of RtfFormats is the order of preference: the first format present is returned, even
// when its data is empty.
QByteArray RtfOf(const QMimeData *source)
{
    for (const QString &format : RtfFormats)
        if (source->hasFormat(format))
            return source->data(format);
    return {};
}

// Dropped files are taken only when every one is a picture, told by its shape alone: a
// drag passing over the control decodes nothing.
QStringList PictureFileNames(const QMimeData *source)
{
    QStringList names;
    if (!source->hasUrls())
        return names;
    for (const QUrl &url : source->urls()) {
        if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile()
            || !TPictureIntake::OfFile(url.toLocalFile()).IsPicture())
            return {};
        names << url.toLocalFile();
    }
    return names;
}

// A picture's own bytes among the formats of a paste, as the program it comes from wrote
// them: read through the intake rather than decoded whole by the clipboard.
QString PictureBytesFormat(const QMimeData *source)
{
    for (const QString &format : source->formats())
        if (format.startsWith(QLatin1String("image/")))
            return format;
    return {};
}

// Files from a file manager: taken as pictures or not at all (a file is no text to insert,
// and there are no embedded objects).
bool HasLocalFiles(const QMimeData *source)
{
    if (!source->hasUrls())
        return false;
    for (const QUrl &url : source->urls())
        if (url.isLocalFile())
            return true;
    return false;
}

} // namespace

TEasyOleRichEdit::TEasyOleRichEdit(QWidget *parent)
    : QTextEdit(parent), m_document(new TRtfTextDocument(this))
{
    // The document comes before the colour below: setTextColor acts on the cursor of the document
    // in place, and a new document brings a new cursor.
    setDocument(m_document);
    setAcceptRichText(true);
    // A new control writes red, as the boards show text without a colour of its own.
    QPalette red = palette();
    red.setColor(QPalette::Text, QColor(255, 0, 0));
    setPalette(red);
    setTextColor(QColor(255, 0, 0));
    // Both signals feed SelectionRealChange, so one action that changes the selection and moves
    // the cursor can emit it twice. Listeners have to bear repeats.
    connect(this, &QTextEdit::selectionChanged, this, &TEasyOleRichEdit::SelectionRealChange);
    connect(this, &QTextEdit::cursorPositionChanged, this, &TEasyOleRichEdit::SelectionRealChange);
}

// Latin-1 maps each byte of the RTF to the one character with the same code, so no byte is lost or
// merged.
QString TEasyOleRichEdit::GetRTF() const { return QString::fromLatin1(TRtfWriter::Write(*m_document)); }

void TEasyOleRichEdit::SetRTF(const QString &rtf)
{
    TRtfReader::Read(AnsiText::Encode(rtf), *m_document);
}

QString TEasyOleRichEdit::GetSelectedRTF() const
{
    return QString::fromLatin1(TRtfWriter::WriteSelection(textCursor()));
}

void TEasyOleRichEdit::SetSelectedRTF(const QString &rtf)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int length = cursor.selectionEnd() - start;
    TRtfReader::Insert(AnsiText::Encode(rtf), cursor);
    QTextCursor restored(m_document);
    // The old selection is set again by number, clamped to the last cursor position, which is
    // characterCount() - 1 because the count includes the final paragraph mark. If characters 5 to
    // 15 of a 15-character text give way to three, 8 remain, the count is 9 and the end is clamped
    // from 15 to 8.
    restored.setPosition(std::min(start, m_document->characterCount() - 1));
    restored.setPosition(std::min(start + length, m_document->characterCount() - 1), QTextCursor::KeepAnchor);
    setTextCursor(restored);
}

int TEasyOleRichEdit::GetLineSpace() const
{
    const QTextCursor cursor = textCursor();
    const QTextBlockFormat block = cursor.blockFormat();
    int pixels = 0;
    // A minimum height counts as a set spacing too; proportional and single spacing do not.
    // Rounding to whole twips comes before the integer division, so a height of 19.9999 pixels
    // becomes 300 twips and reads as 20 rather than 19.
    if (block.lineHeightType() == QTextBlockFormat::FixedHeight || block.lineHeightType() == QTextBlockFormat::MinimumHeight)
        pixels = static_cast<int>(std::lround(block.lineHeight() * 15)) * 96 / 1440;
    // A height that comes out below one pixel is treated as not set.
    if (pixels != 0)
        return pixels;
    qreal points = cursor.charFormat().fontPointSize();
    // fontPointSize() is 0 when the characters carry no size of their own.
    if (points <= 0)
        points = m_document->defaultFont().pointSizeF();
    // 12 points are 16 pixels, which gives 20.
    return static_cast<int>(std::lround(points * 96 / 72)) + 4;
}

void TEasyOleRichEdit::SetLineSpace(int value)
{
    QTextCursor cursor = textCursor();
    if (value <= 0 || !cursor.hasSelection())
        return;
    // Only the line height is set in this format, so the merge keeps the alignment and indents of
    // each paragraph the selection touches. A value of 20 makes 300 twips, stored as 20.0 pixels,
    // and GetLineSpace reads 20 again.
    QTextBlockFormat exact;
    const int twips = value * 1440 / 96;
    exact.setLineHeight(twips / 15.0, QTextBlockFormat::FixedHeight);
    cursor.mergeBlockFormat(exact);
}

int TEasyOleRichEdit::GetWordSpace() const
{
    const QString rtf = GetSelectedRTF();
    const qsizetype at = rtf.indexOf(QLatin1String("\\expndtw"));
    if (at < 0)
        return 0;
    // The leading zero keeps the text a number when no digit follows: in \expndtw-40 the loop
    // stops at the minus sign and the result is 0. \expndtw40 gives 2, and \expndtw30 gives 1, as
    // the remainder is dropped.
    QString digits = QStringLiteral("0");
    for (qsizetype i = at + 8; i < rtf.size() && rtf[i].isDigit(); ++i)
        digits += rtf[i];
    return static_cast<int>(digits.toLongLong() / 20);
}

void TEasyOleRichEdit::SetWordSpace(int value)
{
    // The same spacing ApplyWordSpacing writes into every run, set on the characters
    // themselves: rewriting RTF text would land inside the fallback bytes of \uN escapes.
    QTextCharFormat spacing;
    spacing.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    // Points to pixels by way of twips: 3 points are 60 twips, or 4 pixels.
    spacing.setFontLetterSpacing(value * 20 / 15.0);
    QTextCursor cursor = textCursor();
    cursor.mergeCharFormat(spacing);
    // The cursor above is a copy, so with nothing selected only this call reaches the format the
    // editor types with.
    mergeCurrentCharFormat(spacing);
}

// Copies the text character by character and slips the keyword in where a run starts. With 40
// twips, {\rtf1 Hi} becomes {\rtf1\expndtw40 Hi}, and {\pard\'c4\'e3} becomes
// {\pard\expndtw40\'c4\'e3}: the second escape belongs to the same run and gets no keyword. depth
// is 1 inside the outermost braces, inRun means an escape has already opened the run, and
// pendingControl means a control word still waits for its closing space.
QString TEasyOleRichEdit::ApplyWordSpacing(const QString &rtf, int twips)
{
    const QString keyword = QStringLiteral("\\expndtw") + QString::number(twips);
    QString out;
    out.reserve(rtf.size() + 64);
    int depth = 0;
    bool inRun = false, pendingControl = false;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        const bool hasNext = i + 1 < rtf.size();
        const QChar next = hasNext ? rtf[i + 1] : QChar();
        if (c == QLatin1Char('{')) {
            ++depth;
            inRun = false;
        }
        if (c == QLatin1Char('\\') && next != QLatin1Char('\''))
            inRun = false;
        if (c == QLatin1Char('}'))
            --depth;
        if (c == QLatin1Char('\\') && depth == 1 && next != QLatin1Char('\''))
            pendingControl = true;
        // The keyword is written before the space, which then ends the keyword instead of the
        // control word before it and does not show as text. In a nested group the first space only
        // clears the flag, so font and colour tables stay as they are.
        if (c == QLatin1Char(' ') && pendingControl) {
            pendingControl = false;
            if (depth == 1)
                out += keyword;
        }
        if (!inRun && c == QLatin1Char('\\') && next == QLatin1Char('\'')) {
            pendingControl = false;
            inRun = true;
            if (depth == 1)
                out += keyword;
        }
        out += c;
    }
    return out;
}

bool TEasyOleRichEdit::canInsertFromMimeData(const QMimeData *source) const
{
    // Local files decide alone, even when the same drag also offers text or an image.
    if (HasLocalFiles(source)) {
        // A drag is asked about at every move: the files' shapes are read once for it.
        QString key;
        // Size and modification time are part of the key, so a file rewritten during the drag is
        // judged anew.
        for (const QUrl &url : source->urls()) {
            const QFileInfo file(url.toLocalFile());
            key += url.toString() + QLatin1Char('|') + QString::number(file.size()) + QLatin1Char('|')
                   + QString::number(file.lastModified().toMSecsSinceEpoch()) + QLatin1Char('\n');
        }
        if (key != m_dragKey) {
            m_dragKey = key;
            m_dragTaken = !PictureFileNames(source).isEmpty();
        }
        return m_dragTaken;
    }
    return !RtfOf(source).isEmpty() || source->hasImage() || !PictureBytesFormat(source).isEmpty()
           || source->hasHtml() || source->hasText();
}

TPictureUse TEasyOleRichEdit::PictureUse() const
{
    // Nothing is shown wider than a line of the text; a picture within the bound of a
    // whole still keeps its own pixels.
    const int width = lineWrapMode() == FixedPixelWidth ? lineWrapColumnOrWidth() : viewport()->width();
    // A viewport squeezed to no width still gives a bound of one pixel.
    const int side = std::max(1, width);
    return {QSize(side, side), true};
}

// A null image and a TTextException both end as an entry in refused and a null result, so one bad
// picture does not stop the others of the same drop. Exceptions of other types pass through.
QImage TEasyOleRichEdit::TakePicture(const TPictureIntake &intake, QStringList &refused) const
{
    const TPictureUse use = PictureUse();
    try {
        QImage image = intake.Still(use, TPictureBudget::StillCheck(use.Size, intake.Name()));
        if (image.isNull())
            refused << QStringLiteral("%1: %2").arg(InvalidPictureText(), intake.Name());
        return image;
    } catch (const TTextException &e) {
        refused << e.Text();
        return {};
    }
}

void TEasyOleRichEdit::insertFromMimeData(const QMimeData *source)
{
    // One cursor serves the whole paste: each insertion moves it on, so several pictures land in
    // the order of their files. The first insertion replaces the selection; if every picture is
    // refused nothing is inserted and the selection stays.
    QTextCursor cursor = textCursor();
    const auto insertPicture = [&](const QImage &image) {
        if (image.isNull())
            return;
        QTextImageFormat format;
        format.setName(TRtfTextDocument::AddImage(*m_document, image));
        format.setWidth(image.width());
        format.setHeight(image.height());
        cursor.insertImage(format);
    };
    QStringList refused;
    const QByteArray rtf = RtfOf(source);
    const QString pictureFormat = PictureBytesFormat(source);
    // The first branch that fits wins, from files and RTF down to plain text, because programs
    // often offer one copy in several formats and the richer ones keep more of it.
    if (HasLocalFiles(source)) {
        for (const QString &file : PictureFileNames(source))
            insertPicture(TakePicture(TPictureIntake::OfFile(file), refused));
    } else if (!rtf.isEmpty()) {
        TRtfReader::Insert(rtf, cursor);
    } else if (!pictureFormat.isEmpty()) {
        insertPicture(TakePicture(TPictureIntake(source->data(pictureFormat), pictureFormat), refused));
    } else if (source->hasImage()) {
        insertPicture(qvariant_cast<QImage>(source->imageData()));
    } else if (source->hasHtml()) {
        cursor.insertFragment(QTextDocumentFragment::fromHtml(source->html(), m_document));
    } else if (source->hasText()) {
        cursor.insertText(source->text());
    }
    setTextCursor(cursor);
    // Sent last, when the text and the cursor are already final, so a slot may look at or change
    // the control.
    if (!refused.isEmpty())
        Q_EMIT PicturesRefused(refused);
}

QMimeData *TEasyOleRichEdit::createMimeDataFromSelection() const
{
    // Whoever asked for the data owns it. When it is pasted back here, insertFromMimeData picks
    // the RTF form before the other two.
    auto *data = new QMimeData;
    const QTextCursor cursor = textCursor();
    data->setText(cursor.selection().toPlainText());
    data->setHtml(cursor.selection().toHtml());
    data->setData(QStringLiteral("text/rtf"), TRtfWriter::WriteSelection(cursor));
    return data;
}

QVariant TEasyOleRichEdit::loadResource(int, const QUrl &) { return {}; }
