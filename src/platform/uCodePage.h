#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// Text in one of the Windows code pages (936 GBK, 1252 Western, 932 Shift-JIS ...),
// converted through iconv. An object keeps its converters open between calls, so it is
// meant for one thread at a time; make one per reader or writer.
class TCodePage
{
public:
    static constexpr int Gbk = 936;
    static constexpr int Western = 1252;

    // An unknown number falls back to the Western code page.
    explicit TCodePage(int codePage);
    ~TCodePage();
    TCodePage(const TCodePage &) = delete;
    TCodePage &operator=(const TCodePage &) = delete;

    int Number() const { return m_number; }

    // Byte sequences the code page does not define become U+FFFD.
    QString Decode(const QByteArray &bytes) const;
    // The bytes of one character; empty when the code page cannot hold it.
    QByteArray EncodeChar(char32_t ch) const;
    // Characters the code page cannot hold become one Fallback byte each.
    QByteArray Encode(const QString &text, char fallback = '?') const;

    // The code page of an RTF or GDI character set (\fcharset); DefaultCodePage for the
    // default set (1) and for sets this system does not know.
    static int FromCharset(int charset, int defaultCodePage);
    // The character set that stands for a code page in a font table (134 for GBK).
    static int CharsetOf(int codePage);

private:
    struct TConverters;
    int m_number;
    std::unique_ptr<TConverters> m_converters;
};
