#pragma once

#include <QString>

#include <stdexcept>

// A failed database call. Text() is safe to show and to log: it never carries a key.
class TSqlError : public std::runtime_error
{
public:
    TSqlError(const QString &text, int code = 0)
        : std::runtime_error(text.toStdString()), m_text(text), m_code(code)
    {
    }

    const QString &Text() const { return m_text; }
    // The SQLite result code, 0 when the error did not come from the library.
    int Code() const { return m_code; }

private:
    QString m_text;
    int m_code;
};
