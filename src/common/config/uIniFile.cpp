/*
 * Holds an INI file as a list of lines, each with its raw text beside the section, key and value
 * taken from it. The constructor detects encoding and line ending, and Parse fills the list.
 * Single-value reads search from the top, so the first of several equal keys wins. Writes change
 * only the list; Save joins the raw texts, which is how comments and unparsed lines survive.
 */
#include "config/uIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TIniFile::TIniFile(const QString &path)
    : m_path(path)
{
    QFile file(path);
    // Without a readable file the list stays empty and the defaults hold, so a later Save creates
    // UTF-8 without a mark and with CRLF.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        m_utf16 = m_bom = true;
        QStringDecoder decode(QStringDecoder::Utf16LE);
        text = decode(bytes.mid(2));
    } else {
        m_bom = bytes.startsWith("\xEF\xBB\xBF");
        QStringDecoder decode(QStringDecoder::Utf8);
        text = decode(m_bom ? bytes.mid(3) : bytes);
    }
    // One CRLF anywhere, or no line break at all, selects CRLF; LF is kept only when every break
    // is a bare LF. Save uses the one ending for all lines.
    m_eol = text.contains(QStringLiteral("\r\n")) || !text.contains(QLatin1Char('\n'))
                ? QStringLiteral("\r\n")
                : QStringLiteral("\n");
    Parse(text);
    m_loaded = true;
}

// Lines above the first header belong to the section with the empty name. Comments, blank lines
// and lines without an equals sign keep an empty key, so lookups pass over them.
void TIniFile::Parse(const QString &text)
{
    QString section;
    const QStringList rows = text.split(QLatin1Char('\n'));
    for (int i = 0; i < rows.size(); ++i) {
        QString raw = rows.at(i);
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        if (i == rows.size() - 1 && raw.isEmpty())
            break; // the final line break ends the last line, it opens no new one
        TLine line;
        line.raw = raw;
        const QString t = raw.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            section = t.mid(1, t.size() - 2).trimmed();
            line.header = true;
        } else if (!t.startsWith(QLatin1Char(';')) && t.contains(QLatin1Char('='))) {
            // The first equals sign splits the line: "a=b=c" gives key "a" and value "b=c".
            const qsizetype eq = t.indexOf(QLatin1Char('='));
            line.key = t.left(eq).trimmed();
            line.value = t.mid(eq + 1).trimmed();
            // A lone quote mark both starts and ends the value; the size test leaves it as it is.
            if (line.value.size() >= 2 && line.value.startsWith(QLatin1Char('"'))
                && line.value.endsWith(QLatin1Char('"')))
                line.value = line.value.mid(1, line.value.size() - 2);
        }
        line.section = section;
        m_lines.push_back(line);
    }
}

bool TIniFile::SectionExists(const QString &section) const
{
    for (const TLine &l : m_lines) {
        if (l.header && SameName(l.section, section))
            return true;
    }
    return false;
}

// Gives an index into m_lines, or -1. Since each line carries its section name, a section that
// appears twice in the file is searched as one.
int TIniFile::FindEntry(const QString &section, const QString &key) const
{
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const TLine &l = m_lines[i];
        if (!l.key.isEmpty() && SameName(l.section, section) && SameName(l.key, key))
            return int(i);
    }
    return -1;
}

QString TIniFile::ReadString(const QString &section, const QString &key,
                             const QString &def) const
{
    const int i = FindEntry(section, key);
    return i < 0 ? def : m_lines[size_t(i)].value;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    // A missing key reads as an empty string, which is no number, so it takes the same way to the
    // default as a malformed value.
    const int v = ReadString(section, key, QString()).toInt(&ok, 10);
    return ok ? v : def;
}

QList<TIniFile::TEntry> TIniFile::ReadSectionValues(const QString &section) const
{
    QList<TEntry> out;
    for (const TLine &l : m_lines) {
        if (!l.key.isEmpty() && SameName(l.section, section))
            out.append({l.key, l.value});
    }
    return out;
}

// Blank lines and comments do not count, so a new key lands right after the last entry, before the
// gap to the next section. A section without entries gives its header's index.
int TIniFile::LastLineOfSection(const QString &section) const
{
    int last = -1;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const TLine &l = m_lines[i];
        if (SameName(l.section, section) && (l.header || !l.key.isEmpty()))
            last = int(i);
    }
    return last;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    TLine entry;
    entry.raw = key + QLatin1Char('=') + value;
    entry.section = section;
    entry.key = key;
    entry.value = value;
    const int found = FindEntry(section, key);
    if (found >= 0) {
        // The file's spelling of the key stays, but the raw line is rebuilt: writing y over Lang =
        // "x" gives Lang=y, without the blanks and quotes.
        entry.key = m_lines[size_t(found)].key;
        entry.raw = entry.key + QLatin1Char('=') + value;
        m_lines[size_t(found)] = entry;
        return;
    }
    const int last = LastLineOfSection(section);
    if (last >= 0) {
        entry.section = m_lines[size_t(last)].section;
        m_lines.insert(m_lines.begin() + last + 1, entry);
        return;
    }
    TLine header;
    header.raw = QLatin1Char('[') + section + QLatin1Char(']');
    header.section = section;
    header.header = true;
    m_lines.push_back(header);
    m_lines.push_back(entry);
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

bool TIniFile::Save(QString *error) const
{
    QString text;
    // The last line gets a break too, even if the file read had none there.
    for (const TLine &l : m_lines)
        text += l.raw + m_eol;
    QByteArray bytes;
    if (m_utf16) {
        QStringEncoder encode(QStringEncoder::Utf16LE);
        bytes = QByteArray("\xFF\xFE", 2) + QByteArray(encode(text));
    } else {
        bytes = (m_bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
    }
    // A file that already holds these bytes is left alone: a save goes through the disk
    // (the atomic replace syncs it), and a program that saves its settings at every
    // start would pay for that each time, for nothing.
    if (QFile current(m_path); current.open(QIODevice::ReadOnly) && current.size() == bytes.size()
                               && current.readAll() == bytes)
        return true;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    // The data goes to a temporary file that replaces the target only in commit(); a failed or
    // short write never gets that far, so the old file remains.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}
