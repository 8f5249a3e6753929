/*
 * Passes code and direction to the base and keeps the payload.
 */
#include "frames/uBinaryProtocol.h"

#include <utility>

BinaryProtocol::BinaryProtocol(std::uint16_t code, QByteArray bytes, int directionFlag)
    : ProtocolBase(code, directionFlag), m_bytes(std::move(bytes))
{
}
