#pragma once

// Common base of the serial, network and GPRS parameter objects: the type the transports
// and the protocol manager take for "the parameters of the current transport". It has no
// fields; the virtual destructor lets callers find the concrete kind with dynamic_cast.
class ProtocolParameterInfo
{
public:
    ProtocolParameterInfo() = default;
    ProtocolParameterInfo(const ProtocolParameterInfo &) = delete;
    ProtocolParameterInfo &operator=(const ProtocolParameterInfo &) = delete;
    virtual ~ProtocolParameterInfo() = default;
};
