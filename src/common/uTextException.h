#pragma once

#include <QString>

#include <stdexcept>

// An error that carries the system's own text, to be shown to the user as it stands;
// what() gives the same text as UTF-8 for logs and test output.
class TTextException : public std::runtime_error
{
public:
    explicit TTextException(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text)
    {
    }
    QString Text() const { return m_text; }

private:
    QString m_text;
};
