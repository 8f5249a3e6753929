// Web pages without what they would fetch. The page is read as markup everywhere (inside
// comments and attribute values too), so that no reader that draws the lines between text
// and markup elsewhere finds a reference this one left.
#include "office/formats/uRemoteLinks.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The characters that make a "<" the start of markup. In "a < b" or "<3" the sign is followed by
// something else and is copied as text.
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '!' || c == '?'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Character references as the office program decodes them in attribute values. Bytes stay
// bytes (as Latin-1 characters), whatever the page's code page: only references give more.
QString Decoded(const QByteArray &raw)
{
    // The closing semicolon is optional, so "&#47" and "&#47;" both give "/".
    static const QRegularExpression reference(QStringLiteral("&(#[xX][0-9a-fA-F]+|#[0-9]+|[a-zA-Z]+);?"));
    static const QHash<QString, QString> named{
        {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},
        {QStringLiteral("colon"), QStringLiteral(":")},
        {QStringLiteral("sol"), QStringLiteral("/")},
        {QStringLiteral("bsol"), QStringLiteral("\\")},
        {QStringLiteral("tab"), QStringLiteral("\t")},
        {QStringLiteral("newline"), QStringLiteral("\n")},
        {QStringLiteral("nbsp"), QStringLiteral(" ")},
        {QStringLiteral("lpar"), QStringLiteral("(")},
        {QStringLiteral("rpar"), QStringLiteral(")")},
        {QStringLiteral("period"), QStringLiteral(".")}};
    const QString text = QString::fromLatin1(raw);
    QString out;
    qsizetype last = 0;
    // One pass only: text produced by a reference is not decoded again, so "&amp;#47;" gives
    // "&#47;" and not "/".
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        bool ok = false;
        // "#x2F" drops two characters and reads "2F" as hexadecimal 47; "#47" drops one and reads
        // decimal. A number too large for uint leaves ok false.
        const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                          : name.startsWith(QLatin1Char('#'))                       ? name.mid(1).toUInt(&ok, 10)
                                                                                    : 0;
        // Zero, overflowing numbers and those beyond Unicode's last code point fall through to the
        // table, which does not hold them, so the reference stays as written. Unknown names do the
        // same.
        if (ok && code > 0 && code <= 0x10FFFF)
            out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
        else
            out += named.value(name.toLower(), m.captured(0));
        last = m.capturedEnd();
    }
    return out + text.mid(last);
}

// Anything in a value that could name a place to fetch from.
bool MayFetch(const QString &value)
{
    // Finds a scheme inside a longer value, as in "0;URL=ftp:x", where "=" precedes it. At least
    // two characters are needed before the colon, so "C:" does not match. The test errs towards
    // emptying: "Note: draft" matches too.
    static const QRegularExpression scheme(QStringLiteral("(^|[\\s,;=('\"])[a-zA-Z][a-zA-Z0-9+.\\-]+:"));
    const QString trimmed = value.trimmed();
    // Comes before the other tests because the body of a data: value may well contain "//".
    if (trimmed.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return false;
    return TRemoteLinks::IsOutside(trimmed) || trimmed.contains(QLatin1String("//"))
           || trimmed.contains(QLatin1String("\\\\")) || trimmed.contains(QLatin1String("url("), Qt::CaseInsensitive)
           || scheme.match(trimmed).hasMatch();
}

// A decoded value as the bytes of a double-quoted attribute value.
QByteArray Escaped(const QString &value)
{
    QByteArray out;
    // Works on whole code points, so a surrogate pair becomes one reference: U+1F600 is written as
    // "&#128512;".
    for (const uint c : value.toUcs4()) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default:
            // Bytes that Decoded took in as Latin-1 go back out as the same single bytes; only
            // characters beyond 0xFF need a numeric reference.
            out += c <= 0xFF ? QByteArray(1, static_cast<char>(c)) : "&#" + QByteArray::number(c) + ';';
            break;
        }
    }
    return out;
}

// A value kept as it was written, only its quotes made double.
QByteArray Kept(const QByteArray &raw)
{
    // Attribute puts double quotes around each value, so one left inside a value that was
    // single-quoted would end it early.
    return QByteArray(raw).replace('"', "&quot;");
}

// Walks the page once with a cursor. Run copies text and hands markup to the methods below; each
// returns the bytes to write for what it consumed and leaves m_at just behind it. Every path must
// advance m_at by at least one byte, or the loops in Run and Tag would not end.
class TPageRewriter
{
public:
    QByteArray Run(const QByteArray &html)
    {
        m_in = html;
        m_at = 0;
        QByteArray out;
        out.reserve(html.size());
        while (m_at < m_in.size()) {
            const char c = m_in[m_at];
            if (c == '<' && m_at + 1 < m_in.size() && IsNameStart(m_in[m_at + 1]))
                out += Markup();
            else
                out += m_in[m_at++];
        }
        return out;
    }

private:
    QByteArray Markup()
    {
        if (m_in.mid(m_at, 4) == "<!--") {
            // Its body is read as markup as well: nothing a reader might take for a tag in it
            // keeps a reference.
            qsizetype end = m_in.indexOf("-->", m_at + 4);
            // An unclosed comment runs to the end of the page; it is then written with a closing
            // mark, and the min below keeps m_at within the input.
            end = end < 0 ? m_in.size() : end;
            // A separate rewriter, because Run resets m_in and m_at, which this one still needs.
            const QByteArray body = TPageRewriter().Run(m_in.mid(m_at + 4, end - m_at - 4));
            m_at = std::min<qsizetype>(end + 3, m_in.size());
            return "<!--" + body + "-->";
        }
        return Tag();
    }

    QByteArray Tag()
    {
        const qsizetype start = m_at++;
        // A slash ends the name except directly after "<". So "<br/>" is named "br" and "</style>"
        // is named "/style", which keeps a closing tag from starting a style sheet below.
        while (m_at < m_in.size() && !IsBlank(m_in[m_at]) && m_in[m_at] != '>' && (m_in[m_at] != '/' || m_at == start + 1))
            ++m_at;
        const QByteArray name = m_in.mid(start + 1, m_at - start - 1).toLower();
        QByteArray out = m_in.mid(start, m_at - start);
        while (m_at < m_in.size() && m_in[m_at] != '>')
            out += Attribute(name);
        // False when the page ends inside a tag; the tag is then written without a ">".
        if (m_at < m_in.size())
            out += m_in[m_at++];
        if (name == "style")
            out += StyleSheet();
        return out;
    }

    // One attribute, or the blanks and stray characters before the next.
    QByteArray Attribute(const QByteArray &element)
    {
        const qsizetype start = m_at;
        while (m_at < m_in.size() && m_in[m_at] != '>' && m_in[m_at] != '=' && !IsBlank(m_in[m_at]))
            ++m_at;
        // Only "=" or a blank can stop the scan at once, since Tag has ruled out ">" and the end.
        // Taking that one byte keeps Tag's loop moving.
        if (m_at == start)
            return QByteArray(1, m_in[m_at++]);
        const QByteArray name = m_in.mid(start, m_at - start).toLower();
        qsizetype probe = m_at;
        while (probe < m_in.size() && IsBlank(m_in[probe]))
            ++probe;
        // A name without a value is dropped if it reads like a reference itself. m_at still stands
        // right behind the name, so the blanks probed here are copied by the next calls.
        if (probe >= m_in.size() || m_in[probe] != '=')
            return MayFetch(QString::fromUtf8(name)) ? QByteArray() : name;
        m_at = probe + 1;
        while (m_at < m_in.size() && IsBlank(m_in[m_at]))
            ++m_at;
        // The name and the blanks before "=" are copied as written; the lowered name serves only
        // for comparing. Quotes are added even where the page had none.
        return m_in.mid(start, probe - start) + "=\"" + Value(element, name, RawValue()) + '"';
    }

    QByteArray RawValue()
    {
        if (m_at < m_in.size() && (m_in[m_at] == '"' || m_in[m_at] == '\'')) {
            const char quote = m_in[m_at];
            const qsizetype end = m_in.indexOf(quote, m_at + 1);
            // Without a closing quote the value takes the rest of the page.
            const qsizetype stop = end < 0 ? m_in.size() : end;
            QByteArray raw = m_in.mid(m_at + 1, stop - m_at - 1);
            m_at = std::min<qsizetype>(stop + 1, m_in.size());
            return raw;
        }
        const qsizetype start = m_at;
        while (m_at < m_in.size() && !IsBlank(m_in[m_at]) && m_in[m_at] != '>')
            ++m_at;
        return m_in.mid(start, m_at - start);
    }

    static QByteArray Value(const QByteArray &element, const QByteArray &name, const QByteArray &raw)
    {
        // The decision is made on the decoded value, so "&#47;&#47;host" is seen as "//host", but
        // a value that stays is written from raw.
        const QString value = Decoded(raw);
        if (name == "style") {
            const QString css = TRemoteLinks::FromCss(value);
            // Unchanged styles keep their original spelling; a changed one exists only in decoded
            // form and has to be escaped again.
            return css == value ? Kept(raw) : Escaped(css);
        }
        // Hyperlinks are shown, never fetched; texts are kept, with any markup in them
        // rewritten as well.
        const bool hyperlink = name == "href" && (element == "a" || element == "area");
        if (!hyperlink && name != "alt" && name != "title" && name != "value" && MayFetch(value))
            return {};
        // Run goes before Kept, because it writes double quotes of its own: '<img src=x>' becomes
        // <img src="x">, and those quotes must then become &quot; inside the outer value.
        return Kept(raw.contains('<') ? TPageRewriter().Run(raw) : raw);
    }

    QByteArray StyleSheet()
    {
        qsizetype end = m_in.indexOf("</", m_at);
        // Other closing tags in the sheet are passed over, in any letter case only "</style" ends
        // it. Without one, the rest of the page is treated as CSS.
        while (end >= 0 && m_in.mid(end + 2, 5).toLower() != "style")
            end = m_in.indexOf("</", end + 2);
        end = end < 0 ? m_in.size() : end;
        const QString css = QString::fromLatin1(m_in.mid(m_at, end - m_at));
        // The closing tag is left unread, so Run handles it as an ordinary tag.
        m_at = end;
        // Latin-1 both ways maps each byte to one character and back, so the sheet's bytes survive
        // whatever its encoding.
        return TRemoteLinks::FromCss(css).toLatin1();
    }

    QByteArray m_in;
    qsizetype m_at = 0;
};

} // namespace

QString TRemoteLinks::FromCss(QString css)
{
    static const QRegularExpression import(QStringLiteral("@import[^;]*;?"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression url(QStringLiteral("url\\s*\\(\\s*(['\"]?)([^)]*)\\)"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Goes first because an import can name its sheet as a bare string, without the url() the next
    // rule looks for. It removes up to the first semicolon, or to the end if there is none.
    css.remove(import);
    QString out;
    qsizetype last = 0;
    for (auto it = url.globalMatch(css); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += css.mid(last, m.capturedStart() - last);
        // Group 2 begins after an optional opening quote, so url('data:...') is recognised and
        // kept whole, while url("//host/a.png") becomes "url()".
        out += m.captured(2).trimmed().startsWith(QLatin1String("data:"), Qt::CaseInsensitive) ? m.captured(0)
                                                                                               : QStringLiteral("url()");
        last = m.capturedEnd();
    }
    out += css.mid(last);
    // What no rule above knew is no address either.
    out.replace(QLatin1String("://"), QLatin1String(":"));
    return out;
}

QByteArray TRemoteLinks::FromHtml(const QByteArray &html)
{
    QByteArray page = html;
    if (page.startsWith("\xFF\xFE") || page.startsWith("\xFE\xFF")) {
        // Read as UTF-16, written as UTF-8 with its mark, so that the markup is seen byte-wise.
        const bool little = page.startsWith("\xFF\xFE");
        QString text;
        // In little-endian text 3C 00 gives 0x003C, "<". A lone last byte is dropped. Surrogate
        // halves are appended one by one and joined only when the whole text is turned into UTF-8.
        for (qsizetype i = 2; i + 1 < page.size(); i += 2)
            text += QChar(little ? char16_t(uchar(page[i]) | uchar(page[i + 1]) << 8)
                                 : char16_t(uchar(page[i]) << 8 | uchar(page[i + 1])));
        page = "\xEF\xBB\xBF" + text.toUtf8();
    }
    // Other pages go in with their bytes as they are, an empty page giving an empty result.
    return TPageRewriter().Run(page);
}
