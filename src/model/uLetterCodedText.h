#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// The first item of a card reply that could not be read, and why. The items before it
// were read; it and the rest were not.
struct TReplyFault
{
    QString item;
    QString reason;

    QString Text() const { return QStringLiteral("Bad reply item \"%1\": %2").arg(item, reason); }
};

// Raised by the ParseQueryReply conveniences when a reply held a bad item; the card
// communication turns it into a failed result.
class TReplyFormatError : public std::runtime_error
{
public:
    explicit TReplyFormatError(const TReplyFault &fault)
        : std::runtime_error(fault.Text().toStdString()), m_fault(fault)
    {
    }
    const TReplyFault &Fault() const { return m_fault; }

private:
    TReplyFault m_fault;
};

// Readers of the letter-coded texts of cards: comma lists of items, each a letter (case
// matters) followed by its value.
class TLetterCodedText
{
public:
    // The non-empty comma-separated items, in order.
    static QStringList Items(const QString &text);

    // A decimal integer (optional sign) within [min, max]; false for anything else.
    static bool ReadInt(const QString &value, qint64 min, qint64 max, qint64 &out);

    // A card date-time text (ParseDateTimeText); anything unreadable is the zero value.
    static QDateTime ReadDateTime(const QString &value);
};
