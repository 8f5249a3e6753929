/*
 * Forwards calls to the data-centre library and packs and unpacks its fixed-size records. Init
 * loads the library and returns the handle the other calls take; each wrapper tests the one
 * function pointer it needs before using it. MakeMessage writes the id, type, length and payload
 * that the Get functions read back.
 */
#include "transports/uGprsHelper.h"

#include "uAnsiText.h"
#include "config/uAppPaths.h"
#include "uDataCentreLibrary.h"

#include <QCoreApplication>

#include <algorithm>

bool GprsHelper2::EnsureLoaded()
{
    QStringList folders{AppPaths::LibraryFolder()};
    // applicationDirPath needs an application object; without one only the library folder is
    // searched.
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    return TDataCentreLibrary::Instance().LoadOnce(folders);
}

int GprsHelper2::Init(const QString &serverIp, int port)
{
    EnsureLoaded();
    const auto f = TDataCentreLibrary::Instance().Get();
    if (!f.Init)
        return 0;
    // The encoded text is a temporary, so its pointer is valid only until this call returns.
    return f.Init(1, 0, AnsiText::Encode(serverIp).constData(), port, 0);
}

void GprsHelper2::Close(int handle)
{
    const auto f = TDataCentreLibrary::Instance().Get();
    if (f.Close)
        f.Close(handle);
}

int GprsHelper2::SendMessage(int handle, TDccRecord &record)
{
    const auto f = TDataCentreLibrary::Instance().Get();
    return f.Send ? f.Send(handle, record.data()) : 0;
}

int GprsHelper2::ReceiveMessage(int handle, TDccRecord &record)
{
    const auto f = TDataCentreLibrary::Instance().Get();
    return f.Receive ? f.Receive(handle, record.data()) : 0;
}

int GprsHelper2::SendAuth(int handle, const QString &account, const QString &password)
{
    const auto f = TDataCentreLibrary::Instance().Get();
    // GprsProcessor takes 0 as an accepted login, so a missing function must give something else
    // here.
    if (!f.SendAuth)
        return AuthUnavailable;
    return f.SendAuth(handle, AnsiText::Encode(account).constData(), AnsiText::Encode(password).constData());
}

bool GprsHelper2::MakeMessageData(const QByteArray &frame, TDccRecord &record)
{
    // Tested before anything is written, so a frame that is too long leaves the record unchanged.
    if (frame.size() > DCC_PAYLOAD_SIZE)
        return false;
    // Clears up to the record's end, so a reused record keeps no tail of a longer earlier frame.
    std::fill(record.begin() + DCC_PAYLOAD_OFFSET, record.end(), 0);
    std::copy(frame.begin(), frame.end(), record.begin() + DCC_PAYLOAD_OFFSET);
    return true;
}

QByteArray GprsHelper2::TerminalIdBytes(const QString &terminalId)
{
    QByteArray bytes;
    // The cut to DCC_ID_SIZE keeps MakeMessage's copy inside the id field. Characters beyond one
    // byte lose their high part: U+0141 is stored as 0x41.
    for (const QChar c : terminalId.left(DCC_ID_SIZE))
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    return bytes;
}

bool GprsHelper2::MakeMessage(const QString &terminalId, std::uint8_t type, const QByteArray &frame,
                              TDccRecord &record)
{
    // Zeros the id field too, so a shorter id ends in the zero GetTerminalId looks for. A frame
    // that does not fit therefore leaves an all-zero record.
    record.fill(0);
    if (!MakeMessageData(frame, record))
        return false;
    const QByteArray id = TerminalIdBytes(terminalId);
    std::copy(id.begin(), id.end(), record.begin());
    record[DCC_TYPE_OFFSET] = type;
    // Low byte first: 300 is 0x012C and is stored as 2C, 01, which GetMessageData joins to 300
    // again.
    record[DCC_LENGTH_OFFSET] = static_cast<unsigned char>(frame.size() & 0xFF);
    record[DCC_LENGTH_OFFSET + 1] = static_cast<unsigned char>((frame.size() >> 8) & 0xFF);
    return true;
}

QByteArray GprsHelper2::GetMessageData(const TDccRecord &record)
{
    // Two bytes can state up to 65535, so the cap keeps the copy below inside the record.
    const int length = std::min<int>(record[DCC_LENGTH_OFFSET] | (record[DCC_LENGTH_OFFSET + 1] << 8),
                                     DCC_PAYLOAD_SIZE);
    return QByteArray(reinterpret_cast<const char *>(record.data() + DCC_PAYLOAD_OFFSET), length);
}

QByteArray GprsHelper2::GetTerminalId(const TDccRecord &record)
{
    const auto begin = record.begin();
    // An id that fills the whole field has no zero; find then returns the field's end and the full
    // length is taken.
    const auto end = std::find(begin, begin + DCC_ID_SIZE, 0);
    return QByteArray(reinterpret_cast<const char *>(record.data()), static_cast<qsizetype>(end - begin));
}
