#pragma once

#include <QtGlobal>

// How a screen's card is reached. The ordinal is stored in project files
// (ConnunicationParams.ProtocolType) and in cluster card records, so the values are fixed.
enum class TProtocolType : quint8 {
    SerialPort = 0,
    Udp = 1,
    DirectUdp = 2,
    Gprs = 3,
};

// The kind of a stored ordinal; false for a value no build has written.
inline bool ProtocolTypeFromOrdinal(qint64 ordinal, TProtocolType &kind)
{
    if (ordinal < 0 || ordinal > 3)
        return false;
    kind = static_cast<TProtocolType>(ordinal);
    return true;
}

inline int ProtocolTypeOrdinal(TProtocolType kind)
{
    return static_cast<int>(kind);
}
