/*
 * Writes a display's settings as a fixed 32-byte body: four 16-bit words take 8 bytes, which
 * leaves 24 for the three date-time records.
 */
#include "files/uDCFBinaryFile.h"

#include "uCardFieldCheck.h"
#include "files/uDataStructBinaryWriter.h"
#include "uCardFileTexts.h"

DCFBinaryFile::DCFBinaryFile(const TDcfSource &display) : BinaryFileBase("DCF", 32), m_display(display)
{
}

std::uint16_t DCFBinaryFile::Flags(const TDcfSource &d)
{
    // A group counts only when its status is 2. With all three groups on and automatic brightness
    // the result is 0x0180 | 0x0048 | 0x0030 = 0x01F8.
    std::uint16_t flags = 0;
    if (d.BrightnessStatus == 2)
        flags |= d.AutoBright ? 0x0180 : 0x0080;
    if (d.TimingStatus == 2)
        flags |= 0x0048;
    if (d.OcStatus == 2 && d.EnableAutoOpenScreen)
        flags |= 0x0030;
    return flags;
}

void DCFBinaryFile::WriteBody(TCardFileBuffer &buffer)
{
    buffer.PutUInt16(Flags(m_display));
    buffer.PutUInt16(CheckedUInt16(m_display.BrightValue, CardFileTexts::Field::Brightness.Text()));
    // The on and off control words are always all switches.
    buffer.PutUInt16(0x3FF0);
    buffer.PutUInt16(0x3FF0);
    for (const QTime &time : {m_display.AutoOpenScreenTime, m_display.AutoCloseScreenTime}) {
        // An invalid time is written as midnight, so the record keeps its place.
        const QTime t = time.isValid() ? time : QTime(0, 0);
        DATETIMEPARADCB record;
        InitTimeRecord(record, t.hour(), t.minute(), t.second());
        DataStructBinaryWriter::WriteDateTimeRecord(buffer, record);
    }
    // Written whatever the timing status is, since the body length is fixed; only the flags
    // differ.
    DataStructBinaryWriter::WriteDateTimeRecord(buffer,
                                                DataStructBinaryWriter::WithWeekDay(m_display.Timing));
}
