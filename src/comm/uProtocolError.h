#pragma once

#include <QString>

#include <stdexcept>

// Raised by frame building and reply reading; carries the system's own text.
class EProtocolError : public std::runtime_error
{
public:
    explicit EProtocolError(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text)
    {
    }
    const QString &Text() const { return m_text; }

private:
    QString m_text;
};

// The text of any exception as shown to the user and written to the log.
QString ExceptionText(const std::exception &error);
