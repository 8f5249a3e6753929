#pragma once

#include "frames/uProtocolBase.h"

// A frame whose payload is a given byte array; direction flag 1 unless changed.
class BinaryProtocol : public ProtocolBase
{
public:
    BinaryProtocol(std::uint16_t code, QByteArray bytes, int directionFlag = 1);
    const QByteArray &Bytes() const { return m_bytes; }

protected:
    QByteArray Payload() const override { return m_bytes; }

private:
    QByteArray m_bytes;
};
