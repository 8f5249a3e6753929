/*
 * Parses a pattern once from left to right and builds the filled text, giving up without a result
 * at the first placeholder that does not fit. TryFormat makes a fresh parser for each call,
 * holding references to the pattern and arguments plus a cursor into each. Run copies plain text
 * and hands over to Placeholder at a percent sign; that reads index, alignment, width and
 * precision in this order, lets Convert turn one argument into text, and pads it.
 */
#include "language/uTextFormatter.h"

#include <QLocale>

namespace {

// Goes by the stored type, not by what QVariant could convert: the text "12" is refused for %d,
// while a bool is accepted and true shows as 1.
bool IsWholeNumber(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// A negative argument of %u or %x is taken as the unsigned number of its own width, so a
// 32-bit -1 shows as FFFFFFFF, not as the 64-bit FFFFFFFFFFFFFFFF.
quint64 AsUnsigned(const QVariant &v)
{
    const qint64 value = v.toLongLong();
    // Eight-byte types must leave here, because shifting a 64-bit value by 64 is undefined. A
    // 16-bit -1 goes on to the mask 0xFFFF and gives 65535.
    if (value >= 0 || v.metaType().sizeOf() >= 8)
        return quint64(value);
    return quint64(value) & ((quint64(1) << (8 * v.metaType().sizeOf())) - 1);
}

// The precision of a whole number counts its digits: zeros go between sign and digits.
QString WithDigits(bool negative, QString digits, int precision)
{
    // The sign is not counted: -5 with precision 3 becomes -005.
    if (precision > digits.size())
        digits = digits.rightJustified(precision, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + digits : digits;
}

bool IsNumber(const QVariant &v)
{
    const int id = v.metaType().id();
    return IsWholeNumber(v) || id == QMetaType::Double || id == QMetaType::Float;
}

// One placeholder being read: the cursor walks the pattern, the argument index walks the
// arguments; both are bounds-checked before every access.
class TFormatRun
{
public:
    TFormatRun(const QString &pattern, const QVariantList &args)
        : m_p(pattern), m_args(args)
    {
    }

    std::optional<QString> Run()
    {
        QString out;
        out.reserve(m_p.size() + 16);
        while (m_pos < m_p.size()) {
            const QChar c = m_p.at(m_pos++);
            if (c != QLatin1Char('%')) {
                out += c;
                continue;
            }
            if (!Placeholder(out))
                return std::nullopt;
        }
        return out;
    }

private:
    bool AtEnd() const { return m_pos >= m_p.size(); }
    QChar Peek() const { return m_p.at(m_pos); }

    // Reads digits or "*"; -1 when there are none.
    bool ReadNumber(int &value)
    {
        // -1 lets callers tell a missing number from a written 0, and is no failure; only a "*"
        // without a whole-number argument fails.
        value = -1;
        if (AtEnd())
            return true;
        if (Peek() == QLatin1Char('*')) {
            ++m_pos;
            if (m_arg >= m_args.size() || !IsWholeNumber(m_args.at(m_arg)))
                return false;
            // A negative "*" value becomes 0; it does not switch to left alignment.
            value = qBound(0, m_args.at(m_arg++).toInt(), 4096);
            return true;
        }
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value.
        while (!AtEnd() && Peek().isDigit() && Peek().unicode() < 128) {
            // Capping at each step keeps long digit runs from overflowing: the product never
            // exceeds 4096 * 10 + 9. qMax turns the initial -1 into 0 for the first digit.
            value = qMin(4096, qMax(value, 0) * 10 + (Peek().unicode() - '0'));
            ++m_pos;
        }
        return true;
    }

    bool Placeholder(QString &out)
    {
        if (AtEnd())
            return false;
        if (Peek() == QLatin1Char('%')) {
            ++m_pos;
            out += QLatin1Char('%');
            return true;
        }
        // This number may be an index or a width, and only a following colon decides. "%1:5d"
        // selects argument 1 with width 5, while "%5d" keeps 5 as the width.
        int first = -1;
        if (!ReadNumber(first))
            return false;
        if (!AtEnd() && Peek() == QLatin1Char(':')) {
            ++m_pos;
            if (first < 0)
                return false;
            // Indexes count from 0, and later placeholders go on from here: "%1:s %s" takes
            // arguments 1 and 2.
            m_arg = first;
            first = -1;
        }
        bool left = false;
        if (first < 0 && !AtEnd() && Peek() == QLatin1Char('-')) {
            left = true;
            ++m_pos;
        }
        int width = first;
        if (width < 0 && !ReadNumber(width))
            return false;
        int precision = -1;
        if (!AtEnd() && Peek() == QLatin1Char('.')) {
            ++m_pos;
            if (!ReadNumber(precision))
                return false;
        }
        // Checked after the "*" values have taken their arguments. "%*.*f" with 8, 3 and 1.5 uses
        // the first two for width and precision, then shows 1.500 behind three spaces.
        if (AtEnd() || m_arg >= m_args.size())
            return false;
        const QChar type = m_p.at(m_pos++).toLower();
        QString piece;
        if (!Convert(type, m_args.at(m_arg++), precision, piece))
            return false;
        if (width > piece.size())
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
        return true;
    }

    static bool Convert(QChar type, const QVariant &v, int precision, QString &piece)
    {
        const QLocale c = QLocale::c();
        switch (type.unicode()) {
        case 'd':
            if (!IsWholeNumber(v))
                return false;
            // The minus sign is removed from the text instead of negating the value, since the
            // smallest 64-bit number has no positive counterpart.
            piece = WithDigits(v.toLongLong() < 0, QString::number(v.toLongLong()).remove(QLatin1Char('-')), precision);
            return true;
        case 'u':
        case 'x':
            if (!IsWholeNumber(v))
                return false;
            piece = QString::number(AsUnsigned(v), type == QLatin1Char('x') ? 16 : 10).toUpper();
            piece = WithDigits(false, piece, precision);
            return true;
        case 's':
            piece = v.toString();
            if (precision >= 0)
                piece.truncate(precision);
            return true;
        case 'f':
        case 'n':
        case 'e':
        case 'g': {
            if (!IsNumber(v))
                return false;
            // "n" groups thousands in the editor's own formatting; the C locale has no grouping.
            const char format = type == QLatin1Char('n') ? 'f' : type.toLatin1();
            // Without a precision, g gets 15 significant digits and the others 2 decimals, so 1.5
            // with %f gives 1.50.
            piece = c.toString(v.toDouble(), format, precision < 0 ? (format == 'g' ? 15 : 2) : precision);
            return true;
        }
        default:
            return false;
        }
    }

    const QString &m_p;
    const QVariantList &m_args;
    qsizetype m_pos = 0;
    qsizetype m_arg = 0;
};

} // namespace

std::optional<QString> TTextFormatter::TryFormat(const QString &pattern, const QVariantList &args)
{
    return TFormatRun(pattern, args).Run();
}

QString TTextFormatter::FormatOr(const QString &pattern, const QString &fallback,
                                 const QVariantList &args)
{
    // A pattern that fills to an empty text still counts as a success, because the test is on the
    // optional and not on its text.
    if (auto filled = TryFormat(pattern, args))
        return *filled;
    if (auto filled = TryFormat(fallback, args))
        return *filled;
    return fallback;
}
