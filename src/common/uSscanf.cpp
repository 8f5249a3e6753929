/*
 * Reads typed values out of a text under a small scanf-like format. A Scanner keeps one position
 * in the format and one in the source, both moving only forward. For each target, sscanf takes the
 * next directive, cuts the field it accepts and passes it to Store, which converts it to the
 * target's type. Scanning that merely runs out ends the loop with the count so far, while a bad
 * number or an unfit target raises.
 */
#include "uSscanf.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace {

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

class Scanner
{
public:
    Scanner(const QString &source, const QString &format) : m_src(source), m_fmt(format) {}

    // The next directive letter, or 0 when scanning ends.
    char NextDirective()
    {
        for (;;) {
            while (m_f < m_fmt.size() && IsBlank(m_fmt.at(m_f)))
                ++m_f;
            if (m_f >= m_fmt.size())
                return 0;
            const QChar c = m_fmt.at(m_f);
            if (c == QLatin1Char('%')) {
                // A "%" at the very end gives a null QChar, which matches no directive and so ends
                // the scan.
                const QChar kind = m_f + 1 < m_fmt.size() ? m_fmt.at(m_f + 1) : QChar();
                if (kind != QLatin1Char('d') && kind != QLatin1Char('f') && kind != QLatin1Char('s'))
                    return 0;
                m_f += 2;
                return kind.toLatin1();
            }
            // The search skips whatever lies between: with "RGB(%d" the source "RGB(12" is at
            // position 4 when the directive is reached.
            const qsizetype at = m_src.indexOf(c, m_s);
            // A literal found as the source's last character also ends the scan, since no field
            // could follow it.
            if (at < 0 || at + 1 >= m_src.size())
                return 0;
            m_s = at + 1;
            ++m_f;
        }
    }

    QString ReadField(char kind)
    {
        while (m_s < m_src.size() && IsBlank(m_src.at(m_s)))
            ++m_s;
        const qsizetype start = m_s;
        // Only the character set is checked here, so "1-2" is cut as one "%d" field and refused
        // later by Convert.
        while (m_s < m_src.size() && Accepts(kind, m_src.at(m_s)))
            ++m_s;
        return m_src.mid(start, m_s - start);
    }

private:
    static bool Accepts(char kind, QChar c)
    {
        const char16_t u = c.unicode();
        const bool number = (u >= u'0' && u <= u'9') || u == u'+' || u == u'-';
        switch (kind) {
        case 'd':
            return number;
        case 'f':
            return number || u == u'.' || u == u'E' || u == u'e';
        default:
            return !IsBlank(c);
        }
    }

    // Held by reference: both strings must outlive the scanner.
    const QString &m_src;
    const QString &m_fmt;
    qsizetype m_s = 0;
    qsizetype m_f = 0;
};

[[noreturn]] void NotValid(const std::string &field, const char *what)
{
    throw std::invalid_argument("'" + field + "' is not a valid " + what + " value");
}

template <class Number>
Number Convert(const QString &field, const char *what)
{
    const std::string text = field.toStdString();
    // from_chars takes no leading "+"; a "+" in front of a sign is still refused.
    const char *begin = text.data();
    const char *end = begin + text.size();
    if (begin != end && *begin == '+' && begin + 1 != end && begin[1] != '-' && begin[1] != '+')
        ++begin;
    Number value{};
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole field must be consumed, and a value out of the type's range is refused too.
    if (ec != std::errc() || ptr != end)
        NotValid(text, what);
    return value;
}

template <class P>
P *Target(const TScanTarget &target)
{
    // A null pointer of the right type looks the same as another type, so Store raises for both.
    auto *slot = std::get_if<P *>(&target);
    return slot ? *slot : nullptr;
}

void Store(char kind, const QString &field, const TScanTarget &target)
{
    if (kind == 'd') {
        if (auto *p = Target<int32_t>(target))
            return void(*p = Convert<int32_t>(field, "integer"));
    } else if (kind == 'f') {
        if (auto *p = Target<double>(target))
            return void(*p = Convert<double>(field, "floating point"));
        if (auto *p = Target<long double>(target))
            return void(*p = Convert<long double>(field, "floating point"));
    } else if (auto *p = Target<QString>(target)) {
        return void(*p = field);
    }
    throw std::invalid_argument(std::string("sscanf: no fitting target for %") + kind);
}

} // namespace

int sscanf(const QString &source, const QString &format, std::span<const TScanTarget> targets)
{
    Scanner scanner(source, format);
    int stored = 0;
    for (const TScanTarget &target : targets) {
        const char kind = scanner.NextDirective();
        if (!kind)
            break;
        const QString field = scanner.ReadField(kind);
        if (field.isEmpty())
            break;
        // If this raises, targets filled earlier in the loop keep their new values.
        Store(kind, field, target);
        ++stored;
    }
    return stored;
}

int sscanf(const QString &source, const QString &format, std::initializer_list<TScanTarget> targets)
{
    return sscanf(source, format, std::span<const TScanTarget>(targets.begin(), targets.size()));
}
