/*
 * Forms the text of display commands; each Make call replaces the previous text, and Payload
 * encodes the current one.
 */
#include "frames/uDisplayProtocol.h"

#include "uAnsiText.h"

DisplayProtocol::DisplayProtocol(std::uint16_t code) : ProtocolBase(code, 0) {}

void DisplayProtocol::MakeScreenOnOff(int openScreen)
{
    m_text = QStringLiteral("S%1").arg(openScreen);
}

void DisplayProtocol::MakeDateTime(const QDateTime &clock)
{
    const QDate date = clock.date();
    const QTime time = clock.time();
    // Qt numbers Monday 1 .. Sunday 7; the card counts Sunday 0 .. Saturday 6.
    const int weekDay = date.dayOfWeek() % 7;
    // Only the year is padded, to four digits: five past nine in the morning ends the text with
    // "T9:5:0,".
    m_text = QStringLiteral("D%1-%2-%3-%4,T%5:%6:%7,")
                 .arg(date.year(), 4, 10, QLatin1Char('0'))
                 .arg(date.month())
                 .arg(date.day())
                 .arg(weekDay)
                 .arg(time.hour())
                 .arg(time.minute())
                 .arg(time.second());
}

void DisplayProtocol::MakeBrightness(bool autoBright, int brightValue)
{
    // Automatic brightness with value 8 gives "l1,L8,"; the value is sent in either mode, without
    // a range check.
    m_text = QStringLiteral("l%1,L%2,").arg(autoBright ? 1 : 0).arg(brightValue);
}

void DisplayProtocol::MakeQuery() { m_text = QStringLiteral("D,T,S,l,L,N,F,"); }

void DisplayProtocol::MakeSave() { m_text = QStringLiteral("SAVE_DISPLAY_PARA"); }

QByteArray DisplayProtocol::Payload() const { return AnsiText::Encode(m_text); }
