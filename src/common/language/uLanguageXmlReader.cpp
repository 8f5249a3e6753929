/*
 * Reads plain UTF-8 XML into a tree of TLanguageNode in one forward pass, and returns false for
 * whatever it does not handle. False therefore does not prove a faulty file; it leaves the
 * decision to the general reader. Document() runs the declaration, the comments around the root,
 * and Elements(), which keeps the open elements on a stack. All methods share the position m_p: on
 * success it stands just past what they consumed, and after a failure neither it nor the partly
 * filled tree may be used.
 */
#include "language/uLanguageXmlReader.h"

#include "config/uXmlBounds.h"
#include "language/uLanguageDocument.h"

#include <QStringDecoder>
#include <QStringView>

#include <algorithm>
#include <vector>

namespace {

bool IsSpace(char16_t c)
{
    // Exactly the four blanks of XML. QChar::isSpace would accept more, such as the no-break
    // space, which XML treats as text.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool IsNameStart(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool IsNameChar(char16_t c)
{
    return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
}

// What XML allows in text, less what the reader here leaves to the general one: control
// characters and the two non-characters are faults of the file.
bool IsPlainChar(char16_t c)
{
    // Surrogate halves pass here, so characters beyond 0xFFFF are accepted as two units. The
    // decoder has already ensured that they are paired.
    return c >= 0x20 ? c < 0xFFFE : (c == u'\t' || c == u'\n' || c == u'\r');
}

// Tests whole code points from numeric references, where a lone surrogate can be spelled out:
// &#xD800; is refused, &#x1F600; accepted.
bool IsXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

class TReader
{
public:
    // The pointers run into the string's own storage, so the string must outlive the reader and
    // stay unchanged.
    explicit TReader(const QString &text) : m_p(reinterpret_cast<const char16_t *>(text.constData())), m_end(m_p + text.size()) {}

    bool Document(TLanguageNode &root)
    {
        // A DOCTYPE or processing instruction ahead of the root fails here, since "<" must be
        // followed by the start of a name.
        if (!Declaration() || !Misc() || !At(u'<') || !Ahead(1, IsNameStart))
            return false;
        if (!Elements(root) || !Misc())
            return false;
        // Anything after the root but blanks and comments is a failure.
        return m_p == m_end;
    }

private:
    struct TOpen
    {
        TLanguageNode *node;
        // Gathered here rather than in the node, because a child element met later makes it void.
        QString text;
    };

    bool At(char16_t c) const { return m_p < m_end && *m_p == c; }
    // Strictly greater, so m_p[n] is itself inside the text.
    bool Ahead(qsizetype n, bool (*test)(char16_t)) const { return m_end - m_p > n && test(m_p[n]); }
    bool Starts(QStringView what) const
    {
        return m_end - m_p >= what.size() && QStringView(m_p, what.size()) == what;
    }
    bool SkipSpace()
    {
        const char16_t *from = m_p;
        while (m_p < m_end && IsSpace(*m_p))
            ++m_p;
        return m_p != from;
    }
    QStringView Name()
    {
        const char16_t *from = m_p;
        // An empty view means failure, as a name has at least one character.
        if (m_p == m_end || !IsNameStart(*m_p))
            return {};
        while (m_p < m_end && IsNameChar(*m_p))
            ++m_p;
        // A prefix or a character outside ASCII: a name for the general reader.
        if (m_p < m_end && (*m_p == u':' || *m_p >= 0x80))
            return {};
        return QStringView(from, m_p - from);
    }

    // "<?xml version="1.0" encoding="UTF-8" standalone="yes"?>", the last two optional.
    bool Declaration()
    {
        // The declaration is optional, and nothing is consumed without one. The blank is required
        // so that "<?xml-stylesheet" is not taken for it.
        if (!Starts(u"<?xml") || !Ahead(5, IsSpace))
            return true;
        m_p += 5;
        int seen = 0; // 1 version, 2 encoding, 3 standalone
        for (;;) {
            const bool spaced = SkipSpace();
            if (Starts(u"?>")) {
                m_p += 2;
                // "<?xml ?>" fails, as the version is mandatory.
                return seen > 0;
            }
            const QStringView name = Name();
            QStringView value;
            if (!spaced || name.isEmpty() || !EqualsThenQuote() || !Quoted(value))
                return false;
            // seen only rises, which enforces the order and refuses repeats. Any encoding but
            // UTF-8 is refused even if the bytes decoded without error.
            if (name == u"version" && seen == 0 && value == u"1.0")
                seen = 1;
            else if (name == u"encoding" && seen == 1 && value.compare(u"UTF-8", Qt::CaseInsensitive) == 0)
                seen = 2;
            else if (name == u"standalone" && seen >= 1 && seen < 3 && (value == u"yes" || value == u"no"))
                seen = 3;
            else
                return false;
        }
    }
    // Blanks, "=" and blanks between a name and its value, up to the value's quote.
    bool EqualsThenQuote()
    {
        SkipSpace();
        if (!At(u'='))
            return false;
        ++m_p;
        SkipSpace();
        return m_p < m_end && (*m_p == u'"' || *m_p == u'\'');
    }
    bool Quoted(QStringView &value)
    {
        // EqualsThenQuote has left m_p on the opening quote, and the same kind must close the
        // value. References are refused because the result is a view of the raw text.
        const char16_t quote = *m_p++;
        const char16_t *from = m_p;
        while (m_p < m_end && *m_p != quote) {
            if (!IsPlainChar(*m_p) || *m_p == u'<' || *m_p == u'&')
                return false;
            ++m_p;
        }
        if (m_p == m_end)
            return false;
        value = QStringView(from, m_p++ - from);
        return true;
    }

    // Blanks and comments around the document element.
    bool Misc()
    {
        for (;;) {
            SkipSpace();
            if (!Starts(u"<!--"))
                return true;
            if (!Comment())
                return false;
        }
    }
    bool Comment()
    {
        // Starts past "<!--", so its dashes cannot serve as the closing ones. Inside a comment,
        // "--" is allowed only as part of "-->".
        for (m_p += 4; m_end - m_p >= 2; ++m_p) {
            if (m_p[0] == u'-' && m_p[1] == u'-') {
                if (m_end - m_p < 3 || m_p[2] != u'>')
                    return false;
                m_p += 3;
                return true;
            }
            if (!IsPlainChar(*m_p))
                return false;
        }
        return false;
    }

    // The document element and everything inside it, without recursion.
    bool Elements(TLanguageNode &root)
    {
        // A self-closed root opens nothing, so the loop below is skipped.
        if (!StartTag(root))
            return false;
        while (!m_open.empty()) {
            // Leaves m_p on a "<" or fails at the end of the input, which is how an unclosed
            // element is caught.
            if (!Text(m_open.back()))
                return false;
            if (Starts(u"</")) {
                if (!EndTag())
                    return false;
            } else if (Starts(u"<!--")) {
                if (!Comment())
                    return false;
            } else if (Starts(u"<![CDATA[")) {
                if (!Cdata(m_open.back()))
                    return false;
            } else if (At(u'<') && Ahead(1, IsNameStart)) {
                // The document element is at depth 0.
                if (m_open.size() > size_t(TXmlBounds::MaxDepth))
                    return false;
                TLanguageNode *parent = m_open.back().node;
                // The text of an element with children is never kept.
                parent->textOnly = false;
                m_open.back().text = QString();
                ++parent->childNodeCount;
                // This may move the earlier siblings, but they are closed and nothing on the stack
                // points to them. A parent's vector cannot grow while one of its children is open,
                // so the stacked pointers stay valid.
                parent->children.emplace_back();
                if (!StartTag(parent->children.back()))
                    return false;
            } else {
                return false;
            }
        }
        return true;
    }

    bool StartTag(TLanguageNode &node)
    {
        ++m_p;
        const QStringView name = Name();
        if (name.isEmpty())
            return false;
        node.name = name.toString();
        for (int count = 0;;) {
            const bool spaced = SkipSpace();
            if (At(u'>')) {
                ++m_p;
                // Pushed only for a tag left open; a self-closed element gets no EndTag call.
                m_open.push_back({&node, QString()});
                return true;
            }
            if (Starts(u"/>")) {
                m_p += 2;
                return true; // no text: the element keeps a null text
            }
            // MaxAttributes itself is still accepted. The blank is required, so a="1"b="2" fails.
            if (!spaced || ++count > TXmlBounds::MaxAttributes || !Attribute(node))
                return false;
        }
    }
    bool Attribute(TLanguageNode &node)
    {
        const QStringView name = Name();
        // A namespace declaration is no attribute to the general reader.
        if (name.isEmpty() || name == u"xmlns" || !EqualsThenQuote())
            return false;
        // XML forbids repeated attributes. The scan stays short because their number is limited.
        for (const auto &a : node.attributes) {
            if (a.first == name)
                return false;
        }
        QString value;
        if (!AttributeValue(value))
            return false;
        node.attributes.append({name.toString(), value});
        return true;
    }
    // Blanks and line ends in a value read as spaces; references as their characters.
    bool AttributeValue(QString &value)
    {
        const char16_t quote = *m_p++;
        // run marks the start of characters not yet copied; they are appended in one block when
        // something needs replacing or the value ends.
        const char16_t *run = m_p;
        for (;;) {
            if (m_p == m_end)
                return false;
            const char16_t c = *m_p;
            if (c == quote || c == u'&' || c == u'\t' || c == u'\n' || c == u'\r') {
                value.append(QStringView(run, m_p - run));
                if (c == quote) {
                    ++m_p;
                    return true;
                }
                if (c == u'&') {
                    if (!Reference(value))
                        return false;
                } else {
                    value.append(u' ');
                    // "\r\n" is one line end and gives one space, not two.
                    m_p += c == u'\r' && m_end - m_p > 1 && m_p[1] == u'\n' ? 2 : 1;
                }
                run = m_p;
                continue;
            }
            if (c == u'<' || !IsPlainChar(c))
                return false;
            ++m_p;
        }
    }
    bool Reference(QString &out)
    {
        ++m_p;
        static constexpr struct
        {
            const char16_t *name;
            qsizetype size;
            char16_t c;
        } named[] = {{u"amp;", 4, u'&'}, {u"lt;", 3, u'<'}, {u"gt;", 3, u'>'}, {u"quot;", 5, u'"'}, {u"apos;", 5, u'\''}};
        // The semicolon is part of each name, so "&amp" without it does not match. Other named
        // references fail, as the "#" test follows.
        for (const auto &n : named) {
            if (Starts(QStringView(n.name, n.size))) {
                m_p += n.size;
                out.append(QChar(n.c));
                return true;
            }
        }
        if (!At(u'#'))
            return false;
        ++m_p;
        const bool hex = At(u'x');
        m_p += hex ? 1 : 0;
        char32_t value = 0;
        int digits = 0;
        for (; m_p < m_end && *m_p != u';'; ++m_p, ++digits) {
            const char16_t c = *m_p;
            int d = -1;
            if (c >= u'0' && c <= u'9')
                d = c - u'0';
            else if (hex && c >= u'a' && c <= u'f')
                d = c - u'a' + 10;
            else if (hex && c >= u'A' && c <= u'F')
                d = c - u'A' + 10;
            // Eight digits, hexadecimal or decimal, fit in 32 bits, so value cannot overflow.
            // Leading zeros count towards the eight.
            if (d < 0 || digits >= 8)
                return false;
            value = value * (hex ? 16 : 10) + char32_t(d);
        }
        // Refuses "&#;", a missing semicolon and code points outside XML, such as &#0;.
        if (m_p == m_end || digits == 0 || !IsXmlChar(value))
            return false;
        ++m_p;
        // Appends two units for a code point above 0xFFFF.
        out.append(QStringView(QChar::fromUcs4(value)));
        return true;
    }

    // One piece of character data up to the next markup, as the general reader reports
    // it: its text joins the element's, and a piece that is not blank counts as a node
    // (a reference makes a piece count even when it stands for a blank).
    bool Text(TOpen &open)
    {
        // Once the element has a child, its text goes to a scratch string: references must still
        // be checked and pieces counted, though the characters are dropped.
        QString &out = open.node->textOnly ? open.text : m_discarded;
        m_discarded.truncate(0);
        bool blank = true;
        bool any = false;
        const char16_t *run = m_p;
        while (m_p < m_end && *m_p != u'<') {
            const char16_t c = *m_p;
            if (c == u'&' || c == u'\r') {
                out.append(QStringView(run, m_p - run));
                if (c == u'&') {
                    if (!Reference(out))
                        return false;
                    blank = false;
                } else {
                    // "\r\n" and a lone "\r" both become "\n", as XML requires. A "\r" written as
                    // a reference is kept.
                    out.append(u'\n');
                    m_p += m_end - m_p > 1 && m_p[1] == u'\n' ? 2 : 1;
                }
                any = true;
                run = m_p;
                continue;
            }
            // XML does not allow "]]>" in plain text.
            if (!IsPlainChar(c) || (c == u']' && m_end - m_p > 2 && m_p[1] == u']' && m_p[2] == u'>'))
                return false;
            blank = blank && IsSpace(c);
            any = true;
            ++m_p;
        }
        out.append(QStringView(run, m_p - run));
        // <a>x<b/>y</a> counts 3 for a, while <a> <b/> </a> counts 1. A comment splits text into
        // two pieces, so x<!-- -->y counts 2 though the text is "xy".
        if (any && !blank)
            ++open.node->childNodeCount;
        return m_p < m_end;
    }
    // A CDATA section is a piece of its own, never blank.
    bool Cdata(TOpen &open)
    {
        QString &out = open.node->textOnly ? open.text : m_discarded;
        m_discarded.truncate(0);
        m_p += 9;
        const char16_t *from = m_p;
        while (m_p < m_end && !(m_end - m_p > 2 && m_p[0] == u']' && m_p[1] == u']' && m_p[2] == u'>')) {
            // Line ends inside a section are left to the general reader.
            if (!IsPlainChar(*m_p) || *m_p == u'\r')
                return false;
            ++m_p;
        }
        // An unclosed section fails, and so does an empty one.
        if (m_p == m_end || m_p == from)
            return false;
        out.append(QStringView(from, m_p - from));
        ++open.node->childNodeCount;
        m_p += 3;
        return true;
    }

    bool EndTag()
    {
        m_p += 2;
        TOpen &open = m_open.back();
        // A refused name comes back empty and cannot match, since a stored name is not empty.
        if (Name() != open.node->name)
            return false;
        SkipSpace();
        if (!At(u'>'))
            return false;
        ++m_p;
        // Kept unless blank as QString::trimmed sees it.
        const auto visible = [](QChar c) { return !c.isSpace(); };
        if (open.node->textOnly && std::any_of(open.text.cbegin(), open.text.cend(), visible))
            open.node->text = std::move(open.text);
        m_open.pop_back();
        return true;
    }

    const char16_t *m_p;
    const char16_t *const m_end;
    std::vector<TOpen> m_open;
    QString m_discarded;
};

} // namespace

// root must come in empty, because attributes and children are appended to it.
bool TLanguageXmlReader::Read(const QByteArray &bytes, TLanguageNode &root)
{
    // A byte-order mark is dropped; bytes that are no UTF-8 (a file in UTF-16 or some
    // other encoding) are for the general reader.
    QStringDecoder decode(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    // Storing the result in a QString runs the conversion, so hasError() has to come after it. The
    // string also holds the storage TReader points into.
    const QString text = decode(bytes);
    if (decode.hasError())
        return false;
    return TReader(text).Document(root);
}
