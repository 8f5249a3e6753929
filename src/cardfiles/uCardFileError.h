#pragma once

#include <QString>

#include <stdexcept>

// A card file or matrix that cannot be built whole. The text is the system's own message,
// shown to the operator by the job that asked for the build.
class ECardFileError : public std::runtime_error
{
public:
    explicit ECardFileError(const QString &text)
        : std::runtime_error(text.toStdString()), m_text(text)
    {
    }
    const QString &Text() const noexcept { return m_text; }

private:
    QString m_text;
};
