/*
 * A line edit for IPv4 addresses that limits typing to digits and dots and converts between its
 * text and four bytes.
 */
#include "uIpAddressEdit.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

TIpAddressEdit::TIpAddressEdit(QWidget *parent) : QLineEdit(parent)
{
    // Lets unfinished input such as "192." through, and also 999, so the range is left to Parse.
    static const QRegularExpression pattern(QStringLiteral("\\d{0,3}(\\.\\d{0,3}){0,3}"));
    setValidator(new QRegularExpressionValidator(pattern, this));
    setPlaceholderText(QStringLiteral("0.0.0.0"));
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000.000.000.000")) + 16);
}

std::optional<TIpAddressEdit::Address> TIpAddressEdit::Parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return Address{};
    const QStringList parts = trimmed.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    Address address{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int value = parts[i].toInt(&ok);
        // An empty part, as in "1..2.3", fails the conversion; the length check refuses "0001",
        // whose value alone would pass.
        if (!ok || value < 0 || value > 255 || parts[i].size() > 3)
            return std::nullopt;
        address[std::size_t(i)] = std::uint8_t(value);
    }
    return address;
}

QString TIpAddressEdit::Text(const Address &address)
{
    return QStringLiteral("%1.%2.%3.%4").arg(address[0]).arg(address[1]).arg(address[2]).arg(address[3]);
}

std::optional<TIpAddressEdit::Address> TIpAddressEdit::AddressValue() const
{
    return Parse(text());
}

void TIpAddressEdit::SetAddress(const Address &address)
{
    setText(Text(address));
}
