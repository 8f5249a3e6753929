/*
 * Cuts an RTF byte stream into tokens, one for each call of Next, which looks at the byte under
 * m_pos and leaves control sequences and text to ReadControl and ReadText. These and TakeBinary
 * move the same position, so the data of a \\bin word must be taken right after that token. Words
 * and text are views into the input, not copies.
 */
#include "uRtfTokenizer.h"

#include <algorithm>
#include <limits>

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Gives -1 for a byte that is no hex digit, so ReadControl can tell a broken escape from the digit
// 0.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

TRtfToken Of(TRtfTokenKind kind)
{
    TRtfToken token;
    token.Kind = kind;
    return token;
}

} // namespace

TRtfToken TRtfTokenizer::Next()
{
    while (m_pos < m_data.size()) {
        const char c = m_data[m_pos];
        switch (c) {
        case '{':
            ++m_pos;
            return Of(TRtfTokenKind::GroupOpen);
        case '}':
            ++m_pos;
            return Of(TRtfTokenKind::GroupClose);
        case '\\':
            return ReadControl();
        case '\r':
        case '\n':
        case '\0':
            // Line ends only wrap the file; NULs are damage.
            ++m_pos;
            continue;
        default:
            return ReadText();
        }
    }
    // A default token is of kind End; m_pos stays where it is, so further calls give End again.
    return {};
}

// Next comes here on a byte that belongs to text, so the run is not empty. A line end splits text:
// "ab", a line end and "cd" give two Text tokens.
TRtfToken TRtfTokenizer::ReadText()
{
    const qsizetype start = m_pos;
    while (m_pos < m_data.size()) {
        const char c = m_data[m_pos];
        if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n' || c == '\0')
            break;
        ++m_pos;
    }
    TRtfToken token;
    token.Kind = TRtfTokenKind::Text;
    token.Word = m_data.sliced(start, m_pos - start);
    return token;
}

TRtfToken TRtfTokenizer::ReadControl()
{
    ++m_pos; // the backslash
    if (m_pos >= m_data.size())
        return {};
    const char c = m_data[m_pos];
    if (!IsLetter(c)) {
        ++m_pos;
        if (c == '\'') {
            // Both digits are checked before m_pos moves, and a digit missing at the end of the
            // data counts as broken. \\'b0 gives 11 * 16 + 0 = 176.
            const int high = m_pos < m_data.size() ? HexValue(m_data[m_pos]) : -1;
            const int low = m_pos + 1 < m_data.size() ? HexValue(m_data[m_pos + 1]) : -1;
            if (high >= 0 && low >= 0) {
                m_pos += 2;
                TRtfToken token;
                token.Kind = TRtfTokenKind::HexByte;
                token.Byte = static_cast<unsigned char>(high * 16 + low);
                return token;
            }
            // A broken escape: drop it and go on with what follows.
            TRtfToken token;
            token.Kind = TRtfTokenKind::ControlSymbol;
            token.Symbol = 0;
            return token;
        }
        TRtfToken token;
        token.Kind = TRtfTokenKind::ControlSymbol;
        // A backslash before a line end is a paragraph mark.
        token.Symbol = c == '\r' || c == '\n' ? '\n' : c;
        return token;
    }
    const qsizetype start = m_pos;
    while (m_pos < m_data.size() && IsLetter(m_data[m_pos]))
        ++m_pos;
    TRtfToken token;
    token.Kind = TRtfTokenKind::ControlWord;
    // Overlong words are no word we know; keep them unknown rather than cut them to one.
    token.Word = m_data.sliced(start, m_pos - start);
    // A minus sign counts only with a digit behind it; otherwise it stays in the stream as text.
    if (m_pos < m_data.size() && (m_data[m_pos] == '-' || IsDigit(m_data[m_pos]))) {
        const bool negative = m_data[m_pos] == '-';
        qsizetype p = negative ? m_pos + 1 : m_pos;
        if (p < m_data.size() && IsDigit(m_data[p])) {
            qint64 value = 0;
            while (p < m_data.size() && IsDigit(m_data[p])) {
                // Once the value is past the int range further digits are consumed but not added,
                // so the qint64 cannot overflow; 99999999999 ends up clamped to 2147483647.
                if (value <= std::numeric_limits<int>::max())
                    value = value * 10 + (m_data[p] - '0');
                ++p;
            }
            if (negative)
                value = -value;
            value = std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            token.Param = static_cast<int>(value);
            token.HasParam = true;
            m_pos = p;
        }
    }
    // One space ends the word and belongs to it; a second one is text.
    if (m_pos < m_data.size() && m_data[m_pos] == ' ')
        ++m_pos;
    return token;
}

QByteArrayView TRtfTokenizer::TakeBinary(qint64 count)
{
    if (count <= 0)
        return {};
    // The minimum is taken in 64 bits, so the cast cannot cut a large count short.
    const qsizetype n = static_cast<qsizetype>(std::min<qint64>(count, m_data.size() - m_pos));
    const QByteArrayView bytes = m_data.sliced(m_pos, n);
    m_pos += n;
    return bytes;
}
