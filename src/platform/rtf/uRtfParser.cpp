#include "uRtfParser.h"

#include "uSymbolFaces.h"
#include "office/convert/uMetafileConverter.h"
#include "picture/uPictureIntake.h"

#include <optional>

using namespace RtfContent;

namespace {

constexpr int MaxWarnings = 20;

bool Is(QByteArrayView word, const char *name) { return word == QByteArrayView(name); }

// A picture the read's bounds leave out, of the size its reader tells.
struct TPictureRefused
{
    QSize Size;
};

// A device-independent bitmap as a BMP file, so the image readers take it.
QByteArray BmpFromDib(const QByteArray &dib)
{
    if (dib.size() < 40)
        return {};
    const auto u32 = [&](int at) {
        return quint32(quint8(dib[at])) | quint32(quint8(dib[at + 1])) << 8 | quint32(quint8(dib[at + 2])) << 16
               | quint32(quint8(dib[at + 3])) << 24;
    };
    const quint32 header = u32(0);
    const quint32 bits = quint8(dib[14]) | quint8(dib[15]) << 8;
    quint32 colors = u32(32);
    if (colors == 0 && bits <= 8)
        colors = 1u << bits;
    if (header > 1024 || colors > 256)
        return {};
    const quint32 offset = 14 + header + colors * 4;
    const quint32 size = 14 + static_cast<quint32>(dib.size());
    QByteArray bmp("BM");
    for (const quint32 v : {size, 0u, offset})
        for (int s = 0; s < 32; s += 8)
            bmp.append(static_cast<char>((v >> s) & 0xFF));
    return bmp + dib;
}

} // namespace

TRtfParser::TRtfParser(QByteArrayView data, bool namedDefault) : m_tokens(data), m_namedDefault(namedDefault) {}

void TRtfParser::Warn(const QString &text)
{
    if (++m_warnings <= MaxWarnings)
        Report.Warnings << text;
    else if (m_warnings == MaxWarnings + 1)
        Report.Warnings << QStringLiteral("further damage not listed");
}

std::vector<TItem> TRtfParser::Parse()
{
    // The outermost group is the document; what follows its end is not part of it.
    for (TRtfToken token = m_tokens.Next(); token.Kind != TRtfTokenKind::End && !m_ended; token = m_tokens.Next())
        Token(token);
    if (!m_ended && !m_stack.empty())
        Warn(QStringLiteral("the text ends inside %1 open groups").arg(m_stack.size()));
    FlushBytes();
    if (m_stack.empty())
        m_stack.emplace_back();
    if (m_picture.Kind != 0 || !m_picture.Data.isEmpty())
        FinishPicture();
    if (m_ended)
        return m_content.Finish(m_finalBlock, m_finalChar);
    return m_content.Finish(BlockFormat(), RunFormat());
}

void TRtfParser::Token(const TRtfToken &token)
{
    if (token.Kind == TRtfTokenKind::GroupOpen) {
        OpenGroup();
        return;
    }
    if (token.Kind == TRtfTokenKind::GroupClose) {
        CloseGroup();
        return;
    }
    if (m_overflow > 0 || m_stack.empty())
        return;
    switch (token.Kind) {
    case TRtfTokenKind::ControlWord:
        if (!Is(token.Word, "u") && !Is(token.Word, "bin"))
            FlushBytes();
        if (m_skipChars > 0 && !Is(token.Word, "bin")) {
            --m_skipChars;
            return;
        }
        Word(token.Word, token.HasParam, token.Param);
        break;
    case TRtfTokenKind::ControlSymbol:
        Symbol(token.Symbol);
        break;
    case TRtfTokenKind::HexByte:
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        m_star = false;
        TextByte(token.Byte);
        break;
    case TRtfTokenKind::Text: {
        m_star = false;
        QByteArrayView bytes = token.Word;
        if (m_skipChars > 0) {
            const qsizetype n = std::min<qsizetype>(m_skipChars, bytes.size());
            m_skipChars -= static_cast<int>(n);
            bytes = bytes.sliced(n);
        }
        Text(bytes);
        break;
    }
    default:
        break;
    }
}

void TRtfParser::OpenGroup()
{
    FlushBytes();
    m_skipChars = 0;
    if (m_overflow > 0 || static_cast<int>(m_stack.size()) >= TRtfReader::MaxGroupDepth) {
        if (m_overflow++ == 0)
            Warn(QStringLiteral("groups nested deeper than %1 are left out").arg(TRtfReader::MaxGroupDepth));
        return;
    }
    if (m_stack.empty()) {
        m_stack.emplace_back();
        m_stack.back().Char = PlainFormat();
        return;
    }
    m_stack.push_back(m_stack.back());
    m_star = false;
}

void TRtfParser::CloseGroup()
{
    FlushBytes();
    m_skipChars = 0;
    m_star = false;
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    if (m_stack.empty())
        return;
    const TDest closing = m_stack.back().Dest;
    // An entry may end with its group instead of a semicolon.
    if (closing == TDest::FontTable && m_fontEntry >= 0)
        FontTableText(";");
    if (m_stack.size() == 1) {
        m_finalBlock = BlockFormat();
        m_finalChar = RunFormat();
    }
    m_stack.pop_back();
    if (m_stack.empty()) {
        m_ended = true;
        m_stack.emplace_back(); // keeps State() valid for the end of the parse
        return;
    }
    if (closing == TDest::Picture && State().Dest != TDest::Picture) {
        const bool shown = FinishPicture();
        if (State().Dest == TDest::ShapeValue)
            m_shapePicture = m_shapePicture || shown;
    }
    if (closing == TDest::Shape && State().Dest != TDest::Shape)
        EndShape();
    if (closing == TDest::FontTable && State().Dest != TDest::FontTable)
        m_fontEntry = -1;
}

void TRtfParser::Text(QByteArrayView bytes)
{
    switch (State().Dest) {
    case TDest::Text:
        for (const char c : bytes)
            TextByte(static_cast<unsigned char>(c));
        break;
    case TDest::FontTable:
        FontTableText(bytes);
        break;
    case TDest::ColorTable:
        ColorTableText(bytes);
        break;
    case TDest::Picture:
        PictureText(bytes);
        break;
    case TDest::ShapeName:
        if (m_shapeProperty.size() < 64)
            m_shapeProperty.append(bytes.data(), std::min<qsizetype>(bytes.size(), 64));
        break;
    default:
        break;
    }
}

void TRtfParser::TextByte(unsigned char byte)
{
    TState &state = State();
    if (state.Dest == TDest::FontTable) {
        m_fontBytes.append(static_cast<char>(byte));
        return;
    }
    if (state.Dest != TDest::Text || state.Hidden)
        return;
    // Bytes are decoded together, so that a double-byte character split over two \'xx
    // escapes (or an escape and a plain byte) comes out whole.
    m_bytes.append(static_cast<char>(byte));
}

void TRtfParser::Unicode(int value)
{
    // Characters as \uN (most of a Chinese text) join the text around them: nothing but a
    // control word or a group changes the format, and both end the run.
    DecodeBytes();
    m_skipChars = State().Uc;
    // Outside the 16-bit range the number is damage: its fallback is still skipped.
    if (value < -32768 || value > 65535)
        return;
    const char16_t unit = static_cast<char16_t>(value < 0 ? value + 65536 : value);
    if (State().Dest == TDest::FontTable) {
        m_fontName += m_fontBytes.isEmpty() ? QString() : CodePageOf(m_fontEntry).Decode(m_fontBytes);
        m_fontBytes.clear();
        m_fontName += QChar(unit);
        return;
    }
    if (State().Dest == TDest::Text && !State().Hidden)
        m_text += QChar(unit);
}

void TRtfParser::DecodeBytes()
{
    if (m_bytes.isEmpty() || m_stack.empty())
        return;
    const QByteArray bytes = std::exchange(m_bytes, {});
    m_text += CodePageOf(State().Font).Decode(bytes);
}

void TRtfParser::FlushBytes()
{
    DecodeBytes();
    if (!m_text.isEmpty() && !m_stack.empty())
        AppendText(std::exchange(m_text, {}));
}

bool TRtfParser::IsSymbolFont(int font) const
{
    const auto found = m_fonts.find(font < 0 ? m_defaultFont : font);
    if (found == m_fonts.end())
        return false;
    // A face known to be a symbol face is one where no character set is named for it (or
    // only the Western one, which writers give every face alike).
    const TFont &face = found->second;
    return face.Charset == 2
           || (face.CodePage <= 0 && (face.Charset == 0 || face.Charset == 1) && TSymbolFaces::IsSymbolFace(face.Name));
}

QString TRtfParser::SymbolsAsUnicode(const QString &text) const
{
    const int font = m_stack.back().Font;
    const auto found = m_fonts.find(font < 0 ? m_defaultFont : font);
    return TSymbolFaces::ToUnicode(text, found == m_fonts.end() ? QString() : found->second.Name, IsSymbolFont(font));
}

void TRtfParser::AppendText(const QString &given)
{
    QString text = RtfContent::TextCharacters(given);
    if (text.isEmpty())
        return;
    if (State().ListText || IsSymbolFont(State().Font))
        text = SymbolsAsUnicode(text);
    const TState &state = State();
    const std::optional<bool> before = m_paragraphScript;
    // A list's label is not text of its paragraph: the spaces after it follow the text.
    if (!state.ListText)
        if (const std::optional<bool> last = LastScript(text))
            m_paragraphScript = last;
    const bool doubleByteFormat = state.DbFont >= 0 || state.DbPoints > 0 || state.DbBold >= 0 || state.DbItalic >= 0;
    if (!doubleByteFormat) {
        TRun run;
        run.Text = text;
        run.Format = RunFormat();
        m_content.AddRun(std::move(run));
        return;
    }
    // CJK characters take the double-byte formatting, the others the run's own.
    const QTextCharFormat single = RunFormat(), wide = DoubleByteFormat();
    const std::vector<bool> cjk = DoubleByteCharacters(text, state.ListText ? std::nullopt : before);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start + 1;
        while (end < text.size() && cjk[end] == cjk[start])
            ++end;
        TRun run;
        run.Text = text.mid(start, end - start);
        run.Format = cjk[start] ? wide : single;
        m_content.AddRun(std::move(run));
        start = end;
    }
}

std::vector<bool> TRtfParser::DoubleByteCharacters(const QString &text, std::optional<bool> before)
{
    // A space belongs to no script: Word and LibreOffice show it in the script of the
    // text it stands in, the character before it in its paragraph (also in a run before,
    // as LibreOffice writes a space after Chinese text in a group of its own) or, at the
    // paragraph's start, the one after it. A space between Chinese characters is thus as
    // high and as bold as they are.
    std::vector<bool> cjk(static_cast<size_t>(text.size()), false);
    std::optional<bool> previous = before;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSpace()) {
            cjk[static_cast<size_t>(i)] = previous.value_or(false);
            continue;
        }
        const bool wide = IsDoubleByte(text[i]);
        if (!previous) // the spaces the text starts with
            std::fill(cjk.begin(), cjk.begin() + i, wide);
        cjk[static_cast<size_t>(i)] = wide;
        previous = wide;
    }
    return cjk;
}

std::optional<bool> TRtfParser::LastScript(const QString &text)
{
    for (qsizetype i = text.size() - 1; i >= 0; --i)
        if (!text[i].isSpace())
            return IsDoubleByte(text[i]);
    return std::nullopt;
}

bool TRtfParser::IsDoubleByte(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xAC00 && u <= 0xD7AF) || (u >= 0xF900 && u <= 0xFAFF)
           || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFFEF);
}

QTextCharFormat TRtfParser::DoubleByteFormat()
{
    const TState &state = State();
    QTextCharFormat format = RunFormat();
    const auto found = m_fonts.find(state.DbFont);
    if (found != m_fonts.end() && !found->second.Name.isEmpty())
        format.setFontFamilies(QStringList{found->second.Name});
    if (state.DbPoints > 0)
        format.setFontPointSize(state.DbPoints);
    if (state.DbBold >= 0)
        format.setFontWeight(state.DbBold ? QFont::Bold : QFont::Normal);
    if (state.DbItalic >= 0)
        format.setFontItalic(state.DbItalic != 0);
    return format;
}

void TRtfParser::Symbol(char symbol)
{
    const bool skipping = m_skipChars > 0;
    if (skipping && symbol != '*') {
        --m_skipChars;
        return;
    }
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        m_star = false;
        TextByte(static_cast<unsigned char>(symbol));
        return;
    case '*':
        m_star = true;
        return;
    case '~':
    case '_':
        // Characters, not formatting: they join the text around them, as \uN does (a
        // no-break space between Chinese characters takes their size).
        m_star = false;
        DecodeBytes();
        if (State().Dest == TDest::Text && !State().Hidden)
            m_text += QChar(symbol == '~' ? u'\u00A0' : u'\u2011');
        return;
    default:
        break;
    }
    FlushBytes();
    m_star = false;
    if (State().Dest != TDest::Text)
        return;
    switch (symbol) {
    case '\n': EndParagraph(); break;
    case '\t': AppendText(QStringLiteral("\t")); break;
    default: break; // \- optional hyphen, \: index entry, \| formula
    }
}

QColor TRtfParser::Color(int index) const
{
    return index >= 0 && index < m_colors.size() ? m_colors[index] : QColor();
}

const TCodePage &TRtfParser::CodePageOf(int font)
{
    const auto found = m_fonts.find(font < 0 ? m_defaultFont : font);
    int number = m_defaultCodePage;
    // A symbol face's bytes are glyph numbers, whatever the document's code page.
    if (found != m_fonts.end() && IsSymbolFont(found->first))
        number = TCodePage::Western;
    else if (found != m_fonts.end())
        number = found->second.CodePage > 0 ? found->second.CodePage
                                            : TCodePage::FromCharset(found->second.Charset, m_defaultCodePage);
    std::unique_ptr<TCodePage> &page = m_codePages[number];
    if (!page)
        page = std::make_unique<TCodePage>(number);
    return *page;
}

QTextCharFormat TRtfParser::PlainFormat() const
{
    QTextCharFormat format;
    format.setFontPointSize(12);
    return format;
}

QTextCharFormat TRtfParser::RunFormat()
{
    TState &state = State();
    QTextCharFormat format = state.Char;
    // Text that names no face takes the document's default, which the document itself
    // carries; text inserted into another document is given it by name.
    if (state.Font < 0 && !m_namedDefault)
        return format;
    const auto found = m_fonts.find(state.Font < 0 ? m_defaultFont : state.Font);
    if (found != m_fonts.end() && !found->second.Name.isEmpty())
        format.setFontFamilies(QStringList{found->second.Name});
    return format;
}

QString TRtfParser::DefaultFamily() const
{
    const auto found = m_fonts.find(m_defaultFont);
    return found == m_fonts.end() ? QString() : found->second.Name;
}

void TRtfParser::FontTableText(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (c != ';') {
            if (m_fontEntry >= 0)
                m_fontBytes.append(c);
            continue;
        }
        if (m_fontEntry < 0)
            continue;
        m_fontName += CodePageOf(m_fontEntry).Decode(m_fontBytes);
        m_fontBytes.clear();
        TFont &font = m_fonts[m_fontEntry];
        font.Name = m_fontName.trimmed();
        m_fontName.clear();
        m_fontEntry = -1;
    }
}

void TRtfParser::FontTableWord(QByteArrayView word, bool hasParam, int param)
{
    if (Is(word, "f") && hasParam) {
        m_fontEntry = param;
        m_fonts[param] = TFont{};
        m_fontBytes.clear();
        m_fontName.clear();
    } else if (Is(word, "fcharset") && m_fontEntry >= 0) {
        m_fonts[m_fontEntry].Charset = param;
    } else if (Is(word, "cpg") && m_fontEntry >= 0 && param > 0) {
        m_fonts[m_fontEntry].CodePage = param;
    }
}

void TRtfParser::ColorTableText(QByteArrayView bytes)
{
    for (const char c : bytes) {
        if (c != ';')
            continue;
        if (m_red < 0 && m_green < 0 && m_blue < 0)
            m_colors << QColor(); // automatic
        else
            m_colors << QColor(std::clamp(m_red, 0, 255), std::clamp(m_green, 0, 255), std::clamp(m_blue, 0, 255));
        m_red = m_green = m_blue = -1;
    }
}

void TRtfParser::PictureText(QByteArrayView bytes)
{
    for (const char c : bytes) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            continue; // blanks and tabs between the digits
        if (m_picture.Nibble < 0) {
            m_picture.Nibble = v;
        } else {
            m_picture.Data.append(static_cast<char>(m_picture.Nibble * 16 + v));
            m_picture.Nibble = -1;
        }
    }
}

void TRtfParser::Binary(int count)
{
    const QByteArrayView bytes = m_tokens.TakeBinary(count);
    if (bytes.size() < count)
        Warn(QStringLiteral("binary data of %1 bytes cut short at %2").arg(count).arg(bytes.size()));
    if (State().Dest == TDest::Picture)
        m_picture.Data.append(bytes.data(), bytes.size());
}

bool TRtfParser::FinishPicture()
{
    TPicture picture = std::exchange(m_picture, {});
    if (picture.Kind == 6) {
        Warn(QStringLiteral("a metafile picture is not shown: no converter draws its kind"));
        return false;
    }
    QByteArray bytes = picture.Kind == 3 ? BmpFromDib(picture.Data) : picture.Data;
    if (picture.Kind == 4 || picture.Kind == 5) {
        // Drawn by the system's converter, then read as the drawing it makes.
        QString why;
        bytes = TMetafileConverter::ToSvg(picture.Kind == 4 ? TMetafileConverter::TKind::Wmf
                                                            : TMetafileConverter::TKind::Emf,
                                          picture.Data, &why);
        if (bytes.isEmpty()) {
            Warn(QStringLiteral("a metafile picture is not shown: %1").arg(why));
            return false;
        }
    }
    // Read as the kind the document declares, through the one intake every picture takes.
    // A picture of no declared kind is read by its content, but never as a GIF, which no
    // RTF writer stores.
    const char *format = picture.Kind == 1   ? "png"
                         : picture.Kind == 2 ? "jpeg"
                         : picture.Kind == 3 ? "bmp"
                         : picture.Kind >= 4 ? "svg"
                                             : nullptr;
    if (!format && TPictureShape::IsGif(bytes)) {
        Warn(QStringLiteral("a GIF picture is not shown"));
        return false;
    }
    const TPictureIntake intake(std::move(bytes), {}, format ? QByteArray(format) : QByteArray());
    const auto shown = [](int goal, int pixels, int scale) {
        const double px = goal > 0 ? goal / 15.0 : pixels;
        return std::clamp(px * std::clamp(scale, 1, 1000) / 100.0, 1.0, double(TRtfReader::MaxPictureSide));
    };
    // Kept whole while that is cheap (its pixels are what is written back when the file's
    // bytes are not kept), else decoded no larger than it is shown.
    const QSize canvas = intake.Shape().Canvas;
    const QSize goal(qRound(shown(picture.GoalWidth, canvas.width(), picture.ScaleX)),
                     qRound(shown(picture.GoalHeight, canvas.height(), picture.ScaleY)));
    QImage image;
    try {
        image = intake.Still({goal, false}, [this](const TPictureShape &shape) {
            const QSize size = shape.Canvas;
            const qint64 decoded = shape.DecodedBytes();
            if (size.width() > TRtfReader::MaxPictureSide || size.height() > TRtfReader::MaxPictureSide
                || decoded > TRtfReader::MaxPictureBytes
                || m_pictureBytes + decoded > TRtfReader::MaxPictureBytesInAll)
                throw TPictureRefused{size};
        });
    } catch (const TPictureRefused &refused) {
        const QSize size = refused.Size;
        Warn(QStringLiteral("a picture of %1 x %2 pixels is too large").arg(size.width()).arg(size.height()));
        return false;
    }
    m_pictureBytes += qint64(image.sizeInBytes());
    if (image.isNull()) {
        Warn(QStringLiteral("a picture could not be read"));
        return false;
    }
    TRun run;
    run.Image = image;
    run.ImageBytes = picture.Kind == 1 || picture.Kind == 2 ? picture.Data : QByteArray();
    // A picture in a shape fills the shape, whatever its pixels' resolution.
    const QSizeF shape = State().Dest == TDest::ShapeValue ? m_shape.Size() : QSizeF();
    run.ImageSize = !shape.isEmpty() ? shape
                                     : QSizeF(shown(picture.GoalWidth, canvas.width(), picture.ScaleX),
                                              shown(picture.GoalHeight, canvas.height(), picture.ScaleY));
    run.Format = RunFormat();
    m_content.AddRun(std::move(run));
    return true;
}

QSizeF TRtfParser::TShapeExtent::Size() const
{
    const qint64 width = qint64(Right) - Left, height = qint64(Bottom) - Top;
    const qint64 largest = qint64(TRtfReader::MaxPictureSide) * 15;
    if (InGroup || width <= 0 || height <= 0 || width > largest || height > largest)
        return {};
    return QSizeF(std::max(double(width) / 15.0, 1.0), std::max(double(height) / 15.0, 1.0));
}

int TRtfParser::ParagraphLevel() const
{
    const TState &state = m_stack.back();
    return state.InTable ? std::max(state.Itap, 1) : 0;
}

QTextBlockFormat TRtfParser::BlockFormat()
{
    // RTF measures tab stops from the text's left edge, Qt from where the first line
    // starts (indent included). In a list paragraph the hanging indent is a tab stop of
    // its own, as word processors have it.
    const TState &state = State();
    QTextBlockFormat block = state.Block;
    const qreal firstLine = block.leftMargin() + block.textIndent();
    QList<QTextOption::Tab> tabs;
    bool beforeIndent = false;
    for (const auto &[twips, kind] : state.Tabs) {
        const qreal at = twips / 15.0 - firstLine;
        beforeIndent = beforeIndent || twips / 15.0 <= block.leftMargin() + 1e-6;
        if (at > 0)
            tabs << QTextOption::Tab(at, static_cast<QTextOption::TabType>(kind));
    }
    if (m_listParagraph && block.textIndent() < 0 && !beforeIndent)
        tabs << QTextOption::Tab(-block.textIndent(), QTextOption::LeftTab);
    std::sort(tabs.begin(), tabs.end(), [](const QTextOption::Tab &a, const QTextOption::Tab &b) {
        return a.position < b.position;
    });
    if (!tabs.isEmpty())
        block.setTabPositions(tabs);
    return block;
}

void TRtfParser::EndParagraph()
{
    m_content.EndParagraph(BlockFormat(), RunFormat(), ParagraphLevel());
    m_listParagraph = false;
    m_paragraphScript.reset();
}

void TRtfParser::EndCell(int level)
{
    m_content.EndCell(BlockFormat(), RunFormat(), level);
    m_listParagraph = false;
    m_paragraphScript.reset();
}

void TRtfParser::EndRow(int level)
{
    m_content.EndRow(m_rowDefs[level], level);
    m_paragraphScript.reset();
}
