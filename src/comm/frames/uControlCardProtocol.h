/*
 * Holds one command text at a time: each Make call replaces the last, and the payload is encoded
 * from the text set most recently.
 */
#pragma once

#include "frames/uProtocolBase.h"

#include <QString>

// Card commands whose payload is a fixed text.
class ControlCardProtocol : public ProtocolBase
{
public:
    explicit ControlCardProtocol(std::uint16_t code, int directionFlag = 0);

    void MakeCardInfoQuery() { m_text = QStringLiteral("P,V,D,d,w,b,T,I,i,S,W,H,c,g,"); }
    void MakeGprsStatusQuery() { m_text = QStringLiteral("P,W,H,B,t,A,D,"); }
    void MakeClearContent() { m_text = QStringLiteral("CLEAR_CONTENT"); }
    void MakeSaveContent() { m_text = QStringLiteral("SAVE_CONTENT"); }

    const QString &Text() const { return m_text; }

protected:
    QByteArray Payload() const override;
    // Protected because ColonyProtocol sets its own text here.
    QString m_text;
};
