#include "config/uXmlBounds.h"

#include <QStringView>
#include <QXmlStreamReader>

namespace {

// The text of the bytes as far as markup goes: UTF-16 when a byte-order mark or a zero
// byte beside the first "<" says so, else UTF-8 (any other ASCII-based encoding keeps
// its markup characters in place).
QString MarkupText(const QByteArray &bytes)
{
    const auto at = [&](qsizetype i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0x100; };
    const bool little = (at(0) == 0xFF && at(1) == 0xFE) || (at(0) == '<' && at(1) == 0);
    const bool big = (at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0 && at(1) == '<');
    if (!little && !big)
        return QString::fromUtf8(bytes);
    QString text(bytes.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(little ? at(2 * i) | (at(2 * i + 1) << 8) : (at(2 * i) << 8) | at(2 * i + 1));
    return text;
}

class TMarkupScan
{
public:
    explicit TMarkupScan(const QString &text) : m_text(text) {}

    qint64 FirstCrowdedElement()
    {
        while (m_at < m_text.size()) {
            if (m_text[m_at] != QLatin1Char('<')) {
                Step();
                continue;
            }
            if (Starts(u"<!--"))
                SkipPast(u"-->");
            else if (Starts(u"<![CDATA["))
                SkipPast(u"]]>");
            else if (Starts(u"<?"))
                SkipPast(u"?>");
            else if (Starts(u"<!"))
                SkipMarkup(true);
            else if (const qint64 line = m_line; SkipMarkup(false) > TXmlBounds::MaxAttributes)
                return line;
        }
        return 0;
    }

private:
    bool Starts(QStringView what) const { return QStringView(m_text).mid(m_at).startsWith(what); }
    void Step()
    {
        if (m_text[m_at] == QLatin1Char('\n'))
            ++m_line;
        ++m_at;
    }
    void SkipPast(QStringView end)
    {
        const qsizetype found = m_text.indexOf(end, m_at);
        const qsizetype stop = found < 0 ? m_text.size() : found + end.size();
        m_line += QStringView(m_text).mid(m_at, stop - m_at).count(QLatin1Char('\n'));
        m_at = stop;
    }
    // To the closing ">" of a tag or a declaration, past quoted text (and, in a document
    // type declaration, its internal subset in brackets); answers the "=" outside quotes,
    // one per attribute, counting no further than just past the limit.
    int SkipMarkup(bool declaration)
    {
        QChar quote;
        int brackets = 0;
        int count = 0;
        for (Step(); m_at < m_text.size(); Step()) {
            const QChar c = m_text[m_at];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (declaration && (c == QLatin1Char('[') || c == QLatin1Char(']'))) {
                brackets += c == QLatin1Char('[') ? 1 : -1;
            } else if (c == QLatin1Char('=') && !declaration) {
                if (++count > TXmlBounds::MaxAttributes)
                    return count;
            } else if (c == QLatin1Char('>') && brackets <= 0) {
                Step();
                return count;
            } else if (c == QLatin1Char('<') && !declaration) {
                return count; // a tag left open: the reader reports it
            }
        }
        return count;
    }

    const QString &m_text;
    qsizetype m_at = 0;
    qint64 m_line = 1;
};

} // namespace

qint64 TXmlBounds::LineNestedTooDeep(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > MaxDepth)
                return qMax<qint64>(1, xml.lineNumber());
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return 0; // malformed files are left to the document reader's message
}

qint64 TXmlBounds::LineWithTooManyAttributes(const QByteArray &bytes)
{
    const QString text = MarkupText(bytes);
    return TMarkupScan(text).FirstCrowdedElement();
}

QString TXmlBounds::Problem(const QByteArray &bytes)
{
    // The attribute scan first: the nesting check reads through an XML reader.
    if (const qint64 line = LineWithTooManyAttributes(bytes); line > 0)
        return QStringLiteral("an element with more than %1 attributes (line %2)").arg(MaxAttributes).arg(line);
    if (const qint64 line = LineNestedTooDeep(bytes); line > 0)
        return QStringLiteral("elements nested deeper than %1 levels (line %2)").arg(MaxDepth).arg(line);
    return {};
}
