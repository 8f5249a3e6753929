#pragma once

#include <QLineEdit>

#include <array>
#include <cstdint>
#include <optional>

// A field for a dotted IPv4 address. A blank field is 0.0.0.0; anything else must be four
// numbers from 0 to 255.
class TIpAddressEdit : public QLineEdit
{
    Q_OBJECT

public:
    using Address = std::array<std::uint8_t, 4>;

    explicit TIpAddressEdit(QWidget *parent = nullptr);

    std::optional<Address> AddressValue() const;
    void SetAddress(const Address &address);

    static std::optional<Address> Parse(const QString &text);
    static QString Text(const Address &address);
};
