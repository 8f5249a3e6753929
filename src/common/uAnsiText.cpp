/*
 * Converts between QString and GBK bytes through iconv. Both directions return pure ASCII
 * directly, without opening a converter, and fall back to Latin-1 when none can be opened.
 * Otherwise Convert runs the whole input through iconv and puts a fallback in place of what cannot
 * be converted.
 */
#include "uAnsiText.h"

#include <QList>

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace {

bool IsAscii(const char *data, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i)
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return false;
    return true;
}

struct IconvCloser
{
    void operator()(void *cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle OpenConverter(const char *to, const char *from)
{
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure as -1, not null, so it is mapped to an empty handle that callers
    // can test and that is never closed.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    return IconvHandle(cd);
}

// Converts input, replacing each unconvertible unit (of inputStep bytes) by fallback.
QByteArray Convert(const IconvHandle &cd, const QByteArray &input, qsizetype inputStep,
                   const QByteArray &fallback)
{
    QByteArray out;
    out.reserve(input.size() * 2 + 8);
    char *in = const_cast<char *>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char buffer[256];
    while (inLeft > 0) {
        char *outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(static_cast<iconv_t>(cd.get()), &in, &inLeft, &outPtr, &outLeft);
        // Appended before the result is checked, since a call that stops early may already have
        // written output.
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - outLeft));
        if (rc != static_cast<size_t>(-1))
            continue;
        // The buffer is full: its content is saved, and the next round goes on from the advanced
        // input.
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: skip one unit of input and mark it.
        const size_t skip = std::min(inLeft, static_cast<size_t>(inputStep));
        in += skip;
        inLeft -= skip;
        out.append(fallback);
    }
    return out;
}

} // namespace

QByteArray AnsiText::Encode(const QString &text)
{
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return text.toLatin1();
    // Four bytes per code point, lowest first, so 0x4E2D becomes 2D 4E 00 00. A surrogate pair is
    // one unit here and yields one question mark.
    QByteArray utf32;
    for (const char32_t unit : text.toUcs4())
        for (int shift = 0; shift < 32; shift += 8)
            utf32.append(static_cast<char>((unit >> shift) & 0xFF));
    const IconvHandle cd = OpenConverter("GBK", "UTF-32LE");
    if (!cd)
        return text.toLatin1();
    return Convert(cd, utf32, 4, QByteArrayLiteral("?"));
}

QString AnsiText::Decode(const QByteArray &bytes)
{
    if (IsAscii(bytes.constData(), bytes.size()))
        return QString::fromLatin1(bytes);
    const IconvHandle cd = OpenConverter("UTF-8", "GBK");
    if (!cd)
        return QString::fromLatin1(bytes);
    return QString::fromUtf8(Convert(cd, bytes, 1, QByteArrayLiteral("\xEF\xBF\xBD")));
}
