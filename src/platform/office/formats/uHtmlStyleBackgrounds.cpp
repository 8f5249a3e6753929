/*
 * Copies the backgrounds a page's style sheets give by element or class into the style attributes
 * of the tags they match. The sheets' text is cut into rules, sorted weakest first; a walker then
 * goes through the page once, copying it and changing only the start tags that some rule matches.
 * Declarations are joined in the sorted order with the tag's own style last, so the usual
 * precedence of later declarations does the cascading.
 */
#include "office/formats/uHtmlStyleBackgrounds.h"

#include <QByteArrayList>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

bool IsSpaceByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsLetterByte(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A rule of the sheet that gives an element a background: by its name, its class or both.
struct TBackgroundRule
{
    QByteArray Element; // lower case; empty: any element
    QByteArray Class;   // empty: any class
    // 1 for an element name plus 10 for a class: td is 1, .head is 10, td.head is 11.
    int Specificity = 0;
    int Order = 0;
    QByteArray Declarations;

    // Element names are compared in lower case on both sides, classes exactly as written.
    bool Matches(const QByteArray &element, const QByteArrayList &classes) const
    {
        return (Element.isEmpty() || Element == element) && (Class.isEmpty() || classes.contains(Class));
    }
};

// The text of every style element of the page, comment marks of old pages taken out.
QByteArray StyleSheetsOf(const QByteArray &html)
{
    // Lowered only for searching; offsets are the same in both copies, so the text itself is cut
    // from the page with its case kept.
    const QByteArray lower = html.toLower();
    QByteArray css;
    for (qsizetype at = lower.indexOf("<style"); at >= 0; at = lower.indexOf("<style", at)) {
        const qsizetype open = lower.indexOf('>', at);
        if (open < 0)
            break;
        qsizetype end = lower.indexOf("</style", open);
        // A sheet that is never closed runs to the end of the page.
        end = end < 0 ? html.size() : end;
        css += html.mid(open + 1, end - open - 1) + '\n';
        at = end;
    }
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption);
    // Latin-1 maps each byte to one character and back, so bytes of any encoding come through the
    // text steps unchanged.
    QString text = QString::fromLatin1(css);
    text.remove(comments);
    text.remove(QStringLiteral("<!--")).remove(QStringLiteral("-->"));
    return text.toLatin1();
}

// The background declarations of a rule's body, as they may stand in a style attribute.
QByteArray BackgroundsOf(const QByteArray &body)
{
    // For example "color: red; Background : #EEE" leaves "background: #EEE; ". The closing
    // separator lets further declarations, or the tag's own style, be appended directly.
    QByteArray kept;
    for (const QByteArray &declaration : body.split(';')) {
        const qsizetype colon = declaration.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray property = declaration.left(colon).trimmed().toLower();
        const QByteArray value = declaration.mid(colon + 1).trimmed();
        // Only what an attribute can hold as it is, and nothing fetched.
        if ((property != "background" && property != "background-color") || value.isEmpty()
            || value.contains('"') || value.contains('\'') || value.contains('<') || value.contains('>') || value.contains('&')
            || value.toLower().contains("url("))
            continue;
        kept += property + ": " + value + "; ";
    }
    return kept;
}

void AddRules(std::vector<TBackgroundRule> &rules, const QByteArray &selectors, const QByteArray &declarations)
{
    // Takes a name, a class, or a name with one class. Selectors such as "table td", "#id", "*" or
    // "td:hover" depend on more than a tag's name and classes, and are passed over.
    static const QRegularExpression simple(QStringLiteral("^([A-Za-z][A-Za-z0-9]*)?(?:\\.([A-Za-z_-][A-Za-z0-9_-]*))?$"));
    for (const QByteArray &selector : selectors.split(',')) {
        const QRegularExpressionMatch m = simple.match(QString::fromLatin1(selector.trimmed()));
        // Both parts of the pattern are optional, so an empty selector matches as well; it would
        // become a rule for every element.
        if (!m.hasMatch() || m.capturedLength(0) == 0)
            continue;
        TBackgroundRule rule;
        rule.Element = m.captured(1).toLower().toLatin1();
        rule.Class = m.captured(2).toLatin1();
        rule.Specificity = (rule.Element.isEmpty() ? 0 : 1) + (rule.Class.isEmpty() ? 0 : 10);
        rule.Order = static_cast<int>(rules.size());
        rule.Declarations = declarations;
        rules.push_back(rule);
    }
}

std::vector<TBackgroundRule> BackgroundRulesOf(const QByteArray &css)
{
    std::vector<TBackgroundRule> rules;
    qsizetype at = 0;
    while (at < css.size()) {
        const qsizetype open = css.indexOf('{', at);
        if (open < 0)
            break;
        const QByteArray prelude = css.mid(at, open - at).trimmed();
        // Braces are counted so that an @media block is stepped over together with the rules
        // inside it. At the matching brace the loop ends one past it, hence the 2 taken off the
        // body's length below: in "td{color:red}" open is 2 and close 13, which leaves 9
        // characters.
        int depth = 1;
        qsizetype close = open + 1;
        for (; close < css.size() && depth > 0; ++close)
            depth += css[close] == '{'   ? 1
                     : css[close] == '}' ? -1
                                         : 0;
        at = close;
        // At-rules (@media, @page ...) and what they hold are the office program's.
        if (prelude.startsWith('@'))
            continue;
        const QByteArray declarations = BackgroundsOf(css.mid(open + 1, close - open - 2));
        if (!declarations.isEmpty())
            AddRules(rules, prelude, declarations);
    }
    // Weakest first, and in sheet order among equals, because Styled joins declarations in this
    // order and the last one wins.
    std::stable_sort(rules.begin(), rules.end(), [](const TBackgroundRule &a, const TBackgroundRule &b) {
        return a.Specificity != b.Specificity ? a.Specificity < b.Specificity : a.Order < b.Order;
    });
    return rules;
}

// One start tag as the walk finds it.
struct TStartTag
{
    // Lower case, as the rules' element names are.
    QByteArray Name;
    QByteArrayList Classes;
    qsizetype NameEnd = 0;                    // where attributes may be put
    // Offsets into the page, with -1 for a tag without a style attribute.
    qsizetype StyleStart = -1, StyleEnd = -1; // the style value, quotes aside
    char StyleQuote = 0;
    qsizetype End = 0; // after its '>'
};

// Holds the page by reference, so the page must outlive the walker.
class TTagWalker
{
public:
    explicit TTagWalker(const QByteArray &html) : m_in(html) {}

    QByteArray Run(const std::vector<TBackgroundRule> &rules)
    {
        QByteArray out;
        out.reserve(m_in.size() + m_in.size() / 8);
        qsizetype at = 0;
        while (at < m_in.size()) {
            const qsizetype lt = m_in.indexOf('<', at);
            // No further tag can start, so the rest goes out as it is.
            if (lt < 0 || lt + 1 >= m_in.size()) {
                out += m_in.mid(at);
                break;
            }
            out += m_in.mid(at, lt - at);
            if (m_in.mid(lt, 4) == "<!--") {
                const qsizetype end = m_in.indexOf("-->", lt + 4);
                at = end < 0 ? m_in.size() : end + 3;
                out += m_in.mid(lt, at - lt);
                continue;
            }
            // End tags, a doctype and a bare "<" in text land here: only the "<" is copied, and
            // the walk goes on right behind it.
            if (!IsLetterByte(m_in[lt + 1])) {
                out += '<';
                at = lt + 1;
                continue;
            }
            const TStartTag tag = Read(lt);
            out += Styled(lt, tag, rules);
            at = tag.End;
            // What scripts and sheets hold is no markup.
            if (tag.Name == "script" || tag.Name == "style") {
                // Without this jump, a "<td>" inside a script's string would be given a style. If
                // the end tag is missing, the rest of the page is copied untouched.
                const qsizetype end = m_in.toLower().indexOf(QByteArray("</" + tag.Name), at);
                const qsizetype stop = end < 0 ? m_in.size() : end;
                out += m_in.mid(at, stop - at);
                at = stop;
            }
        }
        return out;
    }

private:
    // Expects a letter after the "<", which Run has checked; End therefore lies beyond lt and the
    // walk always moves on.
    TStartTag Read(qsizetype lt) const
    {
        TStartTag tag;
        qsizetype at = lt + 1;
        while (at < m_in.size() && !IsSpaceByte(m_in[at]) && m_in[at] != '>' && m_in[at] != '/')
            ++at;
        tag.Name = m_in.mid(lt + 1, at - lt - 1).toLower();
        tag.NameEnd = at;
        while (at < m_in.size() && m_in[at] != '>') {
            if (IsSpaceByte(m_in[at]) || m_in[at] == '/') {
                ++at;
                continue;
            }
            const qsizetype nameStart = at;
            while (at < m_in.size() && !IsSpaceByte(m_in[at]) && m_in[at] != '=' && m_in[at] != '>')
                ++at;
            const QByteArray name = m_in.mid(nameStart, at - nameStart).toLower();
            while (at < m_in.size() && IsSpaceByte(m_in[at]))
                ++at;
            // An attribute without a value; the position already stands at whatever follows it.
            if (at >= m_in.size() || m_in[at] != '=')
                continue;
            ++at;
            while (at < m_in.size() && IsSpaceByte(m_in[at]))
                ++at;
            const char quote = at < m_in.size() && (m_in[at] == '"' || m_in[at] == '\'') ? m_in[at] : 0;
            const qsizetype valueStart = quote ? at + 1 : at;
            qsizetype valueEnd = valueStart;
            if (quote) {
                // A quoted value may contain ">" without ending the tag. If its quote never
                // closes, value and tag both reach to the end of the page.
                valueEnd = m_in.indexOf(quote, valueStart);
                valueEnd = valueEnd < 0 ? m_in.size() : valueEnd;
                at = std::min<qsizetype>(valueEnd + 1, m_in.size());
            } else {
                while (valueEnd < m_in.size() && !IsSpaceByte(m_in[valueEnd]) && m_in[valueEnd] != '>')
                    ++valueEnd;
                at = valueEnd;
            }
            // Tabs, line breaks and repeated blanks become single blanks first, so the split gives
            // whole class names.
            if (name == "class")
                tag.Classes = m_in.mid(valueStart, valueEnd - valueStart).simplified().split(' ');
            else if (name == "style" && tag.StyleStart < 0) {
                // Only the first style attribute counts, as in HTML, where a repeated attribute is
                // ignored.
                tag.StyleStart = valueStart;
                tag.StyleEnd = valueEnd;
                tag.StyleQuote = quote;
            }
        }
        // Steps past the ">", or stops at the page's end when the tag is cut off.
        tag.End = std::min<qsizetype>(at + 1, m_in.size());
        return tag;
    }

    // The tag as it stood, or with the sheet's backgrounds put before its own style.
    QByteArray Styled(qsizetype lt, const TStartTag &tag, const std::vector<TBackgroundRule> &rules) const
    {
        // With td giving #eee and .head giving #ccc, a td of class head whose own style is
        // "background:red" ends up with "background: #eee; background: #ccc; background:red" and
        // stays red.
        QByteArray given;
        for (const TBackgroundRule &rule : rules)
            if (rule.Matches(tag.Name, tag.Classes))
                given += rule.Declarations;
        const QByteArray original = m_in.mid(lt, tag.End - lt);
        if (given.isEmpty())
            return original;
        if (tag.StyleStart < 0)
            return m_in.mid(lt, tag.NameEnd - lt) + " style=\"" + given.trimmed() + '"' + m_in.mid(tag.NameEnd, tag.End - tag.NameEnd);
        // A value written without quotes gets quotes of its own: what the sheet gives has blanks.
        QByteArray own = m_in.mid(tag.StyleStart, tag.StyleEnd - tag.StyleStart);
        const QByteArray quote = tag.StyleQuote ? QByteArray() : QByteArrayLiteral("\"");
        // A double quote inside the unquoted value would end the attribute early once quotes are
        // put around it.
        if (!tag.StyleQuote)
            own.replace('"', "&quot;");
        // Quotes already present lie outside the style's offsets and are copied with the
        // surrounding text. The added declarations hold neither kind of quote, so they fit inside
        // both.
        return m_in.mid(lt, tag.StyleStart - lt) + quote + given + own + quote + m_in.mid(tag.StyleEnd, tag.End - tag.StyleEnd);
    }

    const QByteArray &m_in;
};

} // namespace

QByteArray THtmlStyleBackgrounds::Carried(const QByteArray &html)
{
    const std::vector<TBackgroundRule> rules = BackgroundRulesOf(StyleSheetsOf(html));
    // Without a usable rule the page is returned unwalked.
    if (rules.empty())
        return html;
    return TTagWalker(html).Run(rules);
}
