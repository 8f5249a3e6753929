#pragma once

#include "frames/uControlCardProtocol.h"

// Requests to the network cluster server: direction flag 1, "P%s," with the password.
class ColonyProtocol : public ControlCardProtocol
{
public:
    explicit ColonyProtocol(std::uint16_t code);
    void MakeLogin(const QString &password) { m_text = QStringLiteral("P") + password + QStringLiteral(","); }
    void MakeCardList(const QString &password) { MakeLogin(password); }
};
