/*
 * Encodes the current command text each time the payload is asked for.
 */
#include "frames/uControlCardProtocol.h"

#include "uAnsiText.h"

ControlCardProtocol::ControlCardProtocol(std::uint16_t code, int directionFlag)
    : ProtocolBase(code, directionFlag)
{
}

QByteArray ControlCardProtocol::Payload() const { return AnsiText::Encode(m_text); }
