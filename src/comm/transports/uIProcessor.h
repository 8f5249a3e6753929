#pragma once

#include "uProtocolResult.h"

#include <QByteArray>
#include <QString>

// A transport that carries one request frame and waits for its reply.
class IProcessor
{
public:
    virtual ~IProcessor() = default;

    // One exchange; the transport is closed at its end.
    virtual TProtocolResult Execute(const QByteArray &frame) = 0;
    virtual TProtocolResult ExecuteTagged(const QByteArray &frame, const QString &name, std::int32_t tag) = 0;
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // Abandons the exchange in progress; callable from any thread.
    virtual void Cancel() = 0;
    virtual void SetTimeout(int milliseconds) = 0;
};
