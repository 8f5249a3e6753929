#pragma once

#include "frames/uProtocolBase.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

// Display-setting frames: the payload is a text chosen by one of the Make operations.
class DisplayProtocol : public ProtocolBase
{
public:
    explicit DisplayProtocol(std::uint16_t code);

    void MakeScreenOnOff(int openScreen);
    // The display record's schedule text ("N<flags><time>,F<flags><time>,").
    void MakeTimedOnOff(const QString &scheduleText) { m_text = scheduleText; }
    void MakeDateTime(const QDateTime &clock);
    void MakeBrightness(bool autoBright, int brightValue);
    void MakeQuery();
    void MakeSave();

    const QString &Text() const { return m_text; }

protected:
    QByteArray Payload() const override;

private:
    QString m_text;
};
