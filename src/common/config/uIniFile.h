#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

// A small INI reader/writer that keeps the file as it was: lines, comments and the order
// of sections and keys survive a write, because the language list is read in file order.
// Section and key names compare without regard to letter case, as Windows profile files
// do; values are trimmed of surrounding blanks. Text is UTF-8 unless the file starts with
// a UTF-16 byte-order mark; a file is written back in the encoding and line ending it had.
class TIniFile
{
public:
    using TEntry = QPair<QString, QString>;

    // Reads the file when it exists; a missing or unreadable file reads as empty.
    explicit TIniFile(const QString &path);

    QString FileName() const { return m_path; }
    bool Loaded() const { return m_loaded; }

    bool SectionExists(const QString &section) const;
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    // A value that is not a whole decimal number gives the default.
    int ReadInteger(const QString &section, const QString &key, int def) const;
    // Every key=value line of the section in file order, duplicates included.
    QList<TEntry> ReadSectionValues(const QString &section) const;

    // Changes the first line of the key in place, or appends it to its section (a new
    // section goes to the end of the file). Nothing is written until Save.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);

    // Writes atomically beside the target (folder created when missing); a file that
    // already holds exactly the bytes to write is not touched. False with a reason when
    // the file cannot be written; the old file is then left as it was.
    bool Save(QString *error = nullptr) const;

private:
    struct TLine
    {
        QString raw;
        QString section; // section the line belongs to (for a header: its own name)
        QString key;     // empty unless the line is a key=value entry
        QString value;
        bool header = false;
    };

    void Parse(const QString &text);
    int FindEntry(const QString &section, const QString &key) const;
    int LastLineOfSection(const QString &section) const;

    QString m_path;
    std::vector<TLine> m_lines;
    bool m_loaded = false;
    bool m_utf16 = false;
    bool m_bom = false;
    QString m_eol = QStringLiteral("\r\n");
};
