/*
 * Copies a card's serial port settings between objects and to or from one database row, which is
 * found by the caller's ID.
 */
#include "uSerialPortParameterInfo.h"

#include "uDm.h"
#include "rows/uRowAccess.h"

// Goes through the setters rather than the fields, so listeners of this object hear of the change.
void TSerialPortParameterInfo::Assign(const TSerialPortParameterInfo &other)
{
    SetPortName(other.m_portName);
    SetBaudRate(other.m_baudRate);
}

void TSerialPortParameterInfo::SaveToDb(const Tdm &db, qint32 id) const
{
    TRowAccess::Insert(db, "SerialPortParams", {"ID", "PortName", "BaudRate"},
                       {SqlInt(id), SqlText(m_portName), SqlInt(m_baudRate)});
}

bool TSerialPortParameterInfo::LoadFromDb(const Tdm &db, qint32 id, TReadReport &report)
{
    const auto row = TRowAccess::SelectById(db, "SerialPortParams", {"PortName", "BaudRate"}, id, report);
    if (!row)
        return false;
    // The reader's indexes follow the column order of the select above.
    TRowReader read(*row, "SerialPortParams", id, report);
    read.Text(0, m_portName);
    read.Int(1, m_baudRate, 1);
    return true;
}
