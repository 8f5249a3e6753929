#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The tokens of an RTF byte stream. Words and text point into the stream, which must
// outlive them.
enum class TRtfTokenKind {
    End,
    GroupOpen,
    GroupClose,
    ControlWord,
    ControlSymbol,
    HexByte,
    Text
};

struct TRtfToken
{
    TRtfTokenKind Kind = TRtfTokenKind::End;
    QByteArrayView Word; // control word without its backslash, or the text run
    int Param = 0;
    bool HasParam = false;
    char Symbol = 0;        // control symbol
    unsigned char Byte = 0; // \'xx
};

// Splits RTF into tokens. Never fails: what cannot be a token is passed on as text, and
// the stream simply ends where the bytes end.
class TRtfTokenizer
{
public:
    static constexpr int MaxWordLength = 32;

    explicit TRtfTokenizer(QByteArrayView data) : m_data(data) {}

    TRtfToken Next();
    // The Count bytes after \binN; fewer when the stream ends first.
    QByteArrayView TakeBinary(qint64 count);
    qsizetype Position() const { return m_pos; }
    bool AtEnd() const { return m_pos >= m_data.size(); }

private:
    TRtfToken ReadControl();
    TRtfToken ReadText();

    QByteArrayView m_data;
    qsizetype m_pos = 0;
};
