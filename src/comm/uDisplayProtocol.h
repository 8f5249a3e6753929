#pragma once

#include "uProtocolBase.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

// One switching schedule of the timed on/off command: flag bits 2, 4, ..., 8192 and the
// time it applies from.
struct TTimedSchedule
{
    std::uint32_t BitControl = 0;
    QDateTime Time;
};

// Display-setting frames: the payload is a text chosen by one of the Make operations.
class DisplayProtocol : public ProtocolBase
{
public:
    explicit DisplayProtocol(std::uint16_t code);

    void MakeScreenOnOff(int openScreen);
    void MakeTimedOnOff(const TTimedSchedule &on, const TTimedSchedule &off);
    void MakeDateTime(const QDateTime &clock);
    void MakeBrightness(bool autoBright, int brightValue);
    void MakeQuery();
    void MakeSave();

    const QString &Text() const { return m_text; }

    // "1-" then "1-" or "0-" for each of the 13 flag bits 2 .. 8192.
    static QString ScheduleFlagText(std::uint32_t bitControl);

protected:
    QByteArray Payload() const override;

private:
    QString m_text;
};
