/*
 * Converts text between Unicode and a numbered code page with iconv, and maps RTF character sets
 * to code page numbers and back. The number becomes an iconv name, a converter is opened under it
 * when the first non-ASCII text comes, and Western stands in when that name is refused. Decoding
 * goes from bytes to UTF-8 and encoding from UTF-32LE to bytes, both through one loop that puts a
 * fallback where a unit does not convert. The converters belong to the object and are closed with
 * it.
 */
#include "uCodePage.h"

#include <QList>

#include <iconv.h>

#include <cerrno>

namespace {

// iconv_open says it failed by this value.
const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr)

QByteArray IconvName(int codePage)
{
    switch (codePage) {
    case 936: return QByteArrayLiteral("GBK");
    case 1361: return QByteArrayLiteral("JOHAB");
    case 10000: return QByteArrayLiteral("MACINTOSH");
    // iconv knows the old Mac code pages of East Asia by the sets they encode; the
    // Windows forms of these keep ASCII as it is, as the Mac ones do.
    case 10001: return QByteArrayLiteral("CP932");
    case 10002: return QByteArrayLiteral("CP950");
    case 10003: return QByteArrayLiteral("CP949");
    case 10008: return QByteArrayLiteral("GBK");
    case 10007: return QByteArrayLiteral("MAC-CYRILLIC");
    case 10029: return QByteArrayLiteral("MAC-CENTRALEUROPE");
    case 65001: return QByteArrayLiteral("UTF-8");
    case 20127: return QByteArrayLiteral("ASCII");
    // 1252 becomes "CP1252"; a name iconv does not know makes iconv_open fail, which is what sends
    // the converters to Western.
    default: return QByteArrayLiteral("CP") + QByteArray::number(codePage);
    }
}

bool IsAscii(const QByteArray &bytes)
{
    // Plain char may be signed: without the cast, bytes from 0x80 up would be negative and pass
    // for ASCII.
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Converts input, replacing each unconvertible unit (of inputStep bytes) by fallback.
QByteArray Convert(iconv_t cd, const QByteArray &input, size_t inputStep, const QByteArray &fallback)
{
    // The descriptor is reused between calls, so state left by the previous text is cleared first.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    QByteArray out;
    out.reserve(input.size() * 2 + 8);
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char buffer[512];
    // iconv moves in and inLeft itself, so a full buffer (E2BIG) only needs another round.
    // Decoding 41 FF 42 as GBK gives "A", stops at FF, skips that byte, appends the fallback and
    // goes on with "B".
    while (inLeft > 0) {
        char *outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // Appended before rc is looked at, because what was converted ahead of a bad unit is
        // already in the buffer.
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - outLeft));
        if (rc != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        // EILSEQ or EINVAL (a sequence cut short): skip one unit of input and mark it.
        const size_t skip = std::min(inLeft, inputStep);
        in += skip;
        inLeft -= skip;
        out.append(fallback);
    }
    return out;
}

QByteArray Utf32Of(const QList<uint> &units)
{
    QByteArray utf32;
    utf32.reserve(units.size() * 4);
    // Low byte first whatever the host's order, to match "UTF-32LE": 0x4E2D becomes 2D 4E 00 00.
    for (const uint unit : units)
        for (int shift = 0; shift < 32; shift += 8)
            utf32.append(static_cast<char>((unit >> shift) & 0xFF));
    return utf32;
}

} // namespace

// Opened on first use: most texts are plain ASCII and need neither.
struct TCodePage::TConverters
{
    int Number = 0;
    iconv_t Decoder = NoConverter;
    iconv_t Encoder = NoConverter;
    // Kept apart from the descriptor so that a failed open is remembered and not repeated for each
    // text.
    bool DecoderTried = false;
    bool EncoderTried = false;

    ~TConverters()
    {
        if (Decoder != NoConverter)
            iconv_close(Decoder);
        if (Encoder != NoConverter)
            iconv_close(Encoder);
    }

    iconv_t Decoding()
    {
        if (!DecoderTried) {
            DecoderTried = true;
            Decoder = iconv_open("UTF-8", IconvName(Number).constData());
            if (Decoder == NoConverter)
                Decoder = iconv_open("UTF-8", IconvName(Western).constData());
        }
        return Decoder;
    }

    // The source is UTF-32 because its units are all four bytes, so skipping one unit in Convert
    // drops exactly one character.
    iconv_t Encoding()
    {
        if (!EncoderTried) {
            EncoderTried = true;
            Encoder = iconv_open(IconvName(Number).constData(), "UTF-32LE");
            if (Encoder == NoConverter)
                Encoder = iconv_open(IconvName(Western).constData(), "UTF-32LE");
        }
        return Encoder;
    }
};

// Number() keeps reporting the number given here, even when the converters fall back to Western.
TCodePage::TCodePage(int codePage)
    : m_number(codePage), m_converters(std::make_unique<TConverters>())
{
    m_converters->Number = codePage;
}

// Defined here because unique_ptr needs the complete TConverters to delete it.
TCodePage::~TCodePage() = default;

QString TCodePage::Decode(const QByteArray &bytes) const
{
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    // Though Decode is const, this may open the converter, so concurrent calls on one object are
    // not independent.
    const iconv_t cd = m_converters->Decoding();
    if (cd == NoConverter)
        return QString::fromLatin1(bytes);
    // The fallback is U+FFFD in UTF-8, one for each byte skipped. In GBK, D6 D0 converts as a pair
    // to U+4E2D.
    return QString::fromUtf8(Convert(cd, bytes, 1, QByteArrayLiteral("\xEF\xBF\xBD")));
}

QByteArray TCodePage::EncodeChar(char32_t ch) const
{
    if (ch < 0x80)
        return QByteArray(1, static_cast<char>(ch));
    const iconv_t cd = m_converters->Encoding();
    if (cd == NoConverter)
        return {};
    // With an empty fallback, a character that does not convert leaves the result empty, which
    // callers can tell from a real "?".
    return Convert(cd, Utf32Of({static_cast<uint>(ch)}), 4, {});
}

QByteArray TCodePage::Encode(const QString &text, char fallback) const
{
    bool ascii = true;
    for (const QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return text.toLatin1();
    const iconv_t cd = m_converters->Encoding();
    if (cd == NoConverter)
        return QByteArray(text.size(), fallback);
    // toUcs4 joins surrogate pairs, so a character above U+FFFF that the page lacks gives one
    // fallback byte, not two.
    return Convert(cd, Utf32Of(text.toUcs4()), 4, QByteArray(1, fallback));
}

int TCodePage::FromCharset(int charset, int defaultCodePage)
{
    switch (charset) {
    case 0:
    case 2: // symbol faces too: the bytes are glyph numbers, shown as Western
        return 1252;
    // The Mac sets: Roman, Japanese, Korean, Simplified and Traditional Chinese, Johab,
    // Hebrew, Arabic, Greek, Turkish, Thai, Central European, Cyrillic.
    case 77: return 10000;
    case 78: return 10001;
    case 79: return 10003;
    // These numbers reach iconv only through IconvName: set 80 gives 10008, which opens as "GBK".
    case 80: return 10008;
    case 81: return 10002;
    case 82: return 1361;
    case 83: return 10005;
    case 84: return 10004;
    case 85: return 10006;
    case 86: return 10081;
    case 87: return 10021;
    case 88: return 10029;
    case 89: return 10007;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return defaultCodePage;
    }
}

// Numbers not listed give 0, which FromCharset reads as 1252. So 936 goes to 134 and back, and
// 1252 to 0 and back.
int TCodePage::CharsetOf(int codePage)
{
    switch (codePage) {
    case 936: return 134;
    case 950: return 136;
    case 932: return 128;
    case 949: return 129;
    case 1251: return 204;
    case 1250: return 238;
    default: return 0;
    }
}
