/*
 * Turns card commands, queries and file transfers into frames and runs each frame on a transport
 * created for it alone. Screen commands are built through RunBuilt and go by ExecuteForMonitor to
 * Execute; cluster server requests go by ExecuteOnColonyServer. Files are cut by Packetize and
 * sent one packet at a time, ending at the first failure. Cancellation rests on a flag read before
 * every exchange and on a pointer to the transport in use, which Execute and Cancel share under
 * m_currentLock.
 */
#include "manager/uProtocolManager.h"

#include "frames/uColonyProtocol.h"
#include "frames/uControlCardProtocol.h"
#include "frames/uDisplayProtocol.h"
#include "frames/uFileProtocol.h"
#include "uLogHandler.h"
#include "transports/uProcessorRegistry.h"
#include "frames/uProtocolCodes.h"
#include "uProtocolError.h"
#include "frames/uProtocolHelper.h"
#include "uLinkTexts.h"

#include <QUuid>

using namespace ProtocolCodes;

namespace {

// Seconds of the exchanges that test a connection or ask a GPRS terminal.
constexpr int kQuerySeconds = 5;
// Each started step of this many content bytes adds four seconds to the time-out of the content
// save.
constexpr qint64 kSaveContentStep = 102400;

// A reply that does not read is no answer to rely on: the query, and a connection test
// made with it, failed. The items read before the bad one stay for whoever wants them.
void FailOnFault(TProtocolResult &result, const TReplyFault &fault)
{
    result.ResultCode = ResultCodeType::Fail;
    TLogHandler::Log(fault.Text());
    result.Message = LinkTexts::ReplyBadItem.Text({fault.item});
}

// A text reply whose bytes do not decode is a failed exchange; true when it decodes.
bool RequireText(TProtocolResult &result)
{
    // A result that has already failed passes through untouched, so its own code and message reach
    // the caller.
    if (!result.Succeeded() || ProtocolHelper::Decodes(result.Data))
        return result.Succeeded();
    result.ResultCode = ResultCodeType::Fail;
    result.Message = LinkTexts::ReplyNotText.Text({qint64(result.Data.size())});
    return false;
}

// Restores the extra time-out when the content save ends, however it ends.
class TExtraTimeout
{
public:
    // The assignment sets the field referred to, not the reference.
    TExtraTimeout(int &field, int seconds) : m_field(field) { m_field = seconds; } // NOLINT(cppcoreguidelines-prefer-member-initializer)
    // The field goes back to zero, not to an earlier value, so two of these must not overlap on
    // one field.
    ~TExtraTimeout() { m_field = 0; }
    TExtraTimeout(const TExtraTimeout &) = delete;
    TExtraTimeout &operator=(const TExtraTimeout &) = delete;

private:
    int &m_field;
};

} // namespace

ProtocolManager::ProtocolManager() = default;
ProtocolManager::~ProtocolManager() = default;

TProtocolResult ProtocolManager::Failed(ResultCodeType code, const QString &message) const
{
    TProtocolResult result;
    result.ResultCode = code;
    result.Message = message;
    return result;
}

// A null return has two meanings, told apart by creationFailed: true when creating or opening
// raised an exception, false when the registry gave no transport or Open refused. In the case of
// no transport failureText is left as it was.
std::unique_ptr<ProcessorBase> ProtocolManager::CreateProcessor(const TTransportTarget &target, int timeoutMs,
                                                                bool &creationFailed, QString *failureText)
{
    creationFailed = false;
    try {
        auto transport = TProcessorRegistry::Instance().Create(ProcessorClassName(target.Type), target, timeoutMs);
        if (!transport)
            return nullptr;
        if (!transport->Open()) {
            if (failureText)
                *failureText = transport->OpenFailure();
            return nullptr;
        }
        return transport;
    } catch (const std::exception &error) {
        const QString text = ExceptionText(error);
        TLogHandler::Log(text);
        if (failureText)
            *failureText = text;
        creationFailed = true;
        return nullptr;
    }
}

TProtocolResult ProtocolManager::Execute(const TTransportTarget &target, const QByteArray &frame, int seconds)
{
    // Read before every frame, so a cancelled upload ends here at its next packet without opening
    // a transport.
    if (m_cancelled.load())
        return Failed(ResultCodeType::CancelSending, QString());
    bool creationFailed = false;
    QString failureText; // kept so a dialog can tell a refused GPRS login from no server
    // The extra seconds are zero except while content is being saved. With 5 seconds, 12 extra and
    // a unit of 1000 ms the transport gets 17000 ms.
    std::unique_ptr<ProcessorBase> transport =
        CreateProcessor(target, (seconds + m_extraTimeoutSeconds) * m_timeoutUnitMs, creationFailed, &failureText);
    if (!transport) {
        // For GPRS both kinds of failure, creating and opening, are reported as SocketError; the
        // text tells them apart.
        if (target.Type == TProtocolType::Gprs)
            return Failed(ResultCodeType::SocketError, failureText);
        return Failed(creationFailed ? ResultCodeType::CreateFail : ResultCodeType::OpenPortFail, failureText);
    }
    {
        // The flag is read again after the pointer is published: a Cancel that came while the
        // transport was opening found no pointer and could only set the flag.
        std::lock_guard<std::mutex> guard(m_currentLock);
        m_current = transport.get();
        if (m_cancelled.load())
            m_current->Cancel();
    }
    TProtocolResult result = transport->Execute(frame);
    {
        // Withdrawn under the lock before the transport is freed on return, so a Cancel arriving
        // now finds nothing to call.
        std::lock_guard<std::mutex> guard(m_currentLock);
        m_current = nullptr;
    }
    return result;
}

void ProtocolManager::Cancel()
{
    // The flag is set before the pointer is read, while Execute publishes the pointer before
    // reading the flag. Whichever side comes second sees the other, so no cancel is lost between
    // them. Holding the lock during the call below keeps the transport from being freed under it.
    m_cancelled.store(true);
    std::lock_guard<std::mutex> guard(m_currentLock);
    if (m_current)
        m_current->Cancel();
}

// The number in the card's reply replaces the result code of the exchange. A number without a
// known code is quoted in the message, and a payload that is no number becomes a Fail result
// instead of an exception.
void ProtocolManager::ReadResultNumber(TProtocolResult &result) const
{
    try {
        const long long number = ProtocolHelper::BytesToInt(result.Data);
        ResultCodeType code = ResultCodeType::Fail;
        if (!ResultCodeFromNumber(number, code))
            result.Message = LinkTexts::CardResultNumber.Text({number});
        result.ResultCode = code;
    } catch (const EProtocolError &error) {
        result.ResultCode = ResultCodeType::Fail;
        result.Message = error.Text();
    }
}

// With saveAfter a successful command is followed by a second frame that saves the display
// parameters, and the result of the save replaces that of the command. SaveDisplayParams comes
// back through here with saveAfter false, which ends the recursion after one level.
TProtocolResult ProtocolManager::ExecuteForMonitor(const TScreenSnapshot &screen, bool saveAfter, bool checkCode,
                                                   const QByteArray &frame)
{
    TProtocolResult result = Execute(screen.Target, frame, screen.Delay);
    // Callers pass checkCode as false when the payload is text or file data; reading that as a
    // result number would fail a good reply.
    if (checkCode && result.Succeeded())
        ReadResultNumber(result);
    if (saveAfter && result.Succeeded())
        result = SaveDisplayParams(screen);
    result.Context.Screen = screen.Screen;
    return result;
}

TProtocolResult ProtocolManager::ExecuteOnColonyServer(const ColonyClientInfo &server, const QByteArray &frame)
{
    // The server's answers are outside input: only its own address and port count.
    TTransportTarget target = TTransportTarget::Network(server.Ip, server.Port);
    target.RequirePeerPort = true;
    return Execute(target, frame, server.TimeoutSeconds);
}

// Only the building is guarded: an exception from build becomes a Fail result and nothing is sent,
// while one from run goes on to the caller.
TProtocolResult ProtocolManager::RunBuilt(const std::function<QByteArray()> &build,
                                          const std::function<TProtocolResult(const QByteArray &)> &run)
{
    QByteArray frame;
    try {
        frame = build();
    } catch (const std::exception &error) {
        return Failed(ResultCodeType::Fail, ExceptionText(error));
    }
    return run(frame);
}

TProtocolResult ProtocolManager::DisplayCommand(const TScreenSnapshot &screen, std::uint16_t code, bool saveAfter,
                                                bool checkCode, const std::function<void(DisplayProtocol &)> &make)
{
    // Both lambdas capture by reference, which holds because RunBuilt calls them before it returns
    // and stores neither.
    return RunBuilt(
        [&] {
            DisplayProtocol frame(code);
            make(frame);
            return frame.Build();
        },
        [&](const QByteArray &frame) { return ExecuteForMonitor(screen, saveAfter, checkCode, frame); });
}

TProtocolResult ProtocolManager::CardCommand(const TScreenSnapshot &screen, std::uint16_t code,
                                             void (ControlCardProtocol::*make)(), bool checkCode)
{
    return RunBuilt(
        [&] {
            ControlCardProtocol frame(code);
            (frame.*make)();
            return frame.Build();
        },
        [&](const QByteArray &frame) { return ExecuteForMonitor(screen, false, checkCode, frame); });
}

TProtocolResult ProtocolManager::SetScreenOnOff(const TScreenSnapshot &screen)
{
    return DisplayCommand(screen, CmdDisplaySet, false, true, [&](DisplayProtocol &p) { p.MakeScreenOnOff(screen.OpenScreen); });
}

TProtocolResult ProtocolManager::SetTimedOnOff(const TScreenSnapshot &screen)
{
    return DisplayCommand(screen, CmdDisplaySet, true, true, [&](DisplayProtocol &p) { p.MakeTimedOnOff(screen.ScheduleText); });
}

TProtocolResult ProtocolManager::SetDateTime(const TScreenSnapshot &screen)
{
    return DisplayCommand(screen, CmdDisplaySet, true, true, [&](DisplayProtocol &p) { p.MakeDateTime(screen.Timing); });
}

TProtocolResult ProtocolManager::SetBrightness(const TScreenSnapshot &screen)
{
    return DisplayCommand(screen, CmdDisplaySet, true, true,
                          [&](DisplayProtocol &p) { p.MakeBrightness(screen.AutoBright != 0, screen.BrightValue); });
}

TProtocolResult ProtocolManager::SetBrightnessNoSave(const TScreenSnapshot &screen)
{
    // The same frame as SetBrightness sends, but without the save frame after it.
    return DisplayCommand(screen, CmdDisplaySet, false, true,
                          [&](DisplayProtocol &p) { p.MakeBrightness(screen.AutoBright != 0, screen.BrightValue); });
}

TProtocolResult ProtocolManager::SaveDisplayParams(const TScreenSnapshot &screen)
{
    return DisplayCommand(screen, CmdSaveDisplayParams, false, true, [](DisplayProtocol &p) { p.MakeSave(); });
}

TProtocolResult ProtocolManager::QueryDisplay(const TScreenSnapshot &screen)
{
    TProtocolResult result =
        DisplayCommand(screen, CmdDisplayQuery, false, false, [](DisplayProtocol &p) { p.MakeQuery(); });
    if (RequireText(result)) {
        result.DisplayReply = TDisplayInfo::ReadQueryReply(ProtocolHelper::BytesToString(result.Data));
        if (result.DisplayReply->fault)
            FailOnFault(result, *result.DisplayReply->fault);
    }
    return result;
}

namespace {

// CardReply stays unset when the exchange failed or its bytes do not decode, so look at it only
// after checking for that. After a fault it is set although the result has failed.
void ReadCardReply(TProtocolResult &result)
{
    if (!RequireText(result))
        return;
    result.CardReply = TControlCardInfo::ReadQueryReply(ProtocolHelper::BytesToString(result.Data));
    if (result.CardReply->fault)
        FailOnFault(result, *result.CardReply->fault);
}

} // namespace

TProtocolResult ProtocolManager::QueryCardInfo(const TScreenSnapshot &screen)
{
    TProtocolResult result = CardCommand(screen, CmdCardQuery, &ControlCardProtocol::MakeCardInfoQuery, false);
    ReadCardReply(result);
    return result;
}

TProtocolResult ProtocolManager::ClearContent(const TScreenSnapshot &screen)
{
    return CardCommand(screen, CmdClearContent, &ControlCardProtocol::MakeClearContent, true);
}

TProtocolResult ProtocolManager::SaveContent(const TScreenSnapshot &screen)
{
    return CardCommand(screen, CmdSaveContent, &ControlCardProtocol::MakeSaveContent, true);
}

TProtocolResult ProtocolManager::ReadFile(const TScreenSnapshot &screen, std::uint16_t code, const QString &name)
{
    // The request is a file packet at offset 0 without data; only the code and the name say what
    // is wanted. The reply's payload stays in Data as raw bytes, with no result number or text
    // check applied.
    return RunBuilt([&] { return FileProtocol(code, 0, {}, name).Build(); },
                    [&](const QByteArray &frame) { return ExecuteForMonitor(screen, false, false, frame); });
}

// Works from a bare target, with no screen snapshot, so it calls Execute directly with a fixed
// time-out. The context is filled in after a failure as well, so the caller can tell which target
// the result belongs to.
TProtocolResult ProtocolManager::GetControlCardInfo(const TTransportTarget &target)
{
    TLogHandler::Log(QStringLiteral("GetControlCardInfo start."));
    ControlCardProtocol frame(CmdCardQuery);
    frame.MakeCardInfoQuery();
    TProtocolResult result = Execute(target, frame.Build(), kQuerySeconds);
    ReadCardReply(result);
    result.Context.ProtocolType = target.Type;
    result.Context.Parameter = target.Source;
    TLogHandler::Log(QStringLiteral("GetControlCardInfo end."));
    return result;
}

TProtocolResult ProtocolManager::QueryGprsTerminal(const TTransportTarget &target)
{
    // A copy is changed, so the caller's target keeps its type; the query goes by GPRS whatever
    // type was passed in.
    TTransportTarget gprs = target;
    gprs.Type = TProtocolType::Gprs;
    ControlCardProtocol frame(CmdCardQuery);
    frame.MakeGprsStatusQuery();
    TProtocolResult result = Execute(gprs, frame.Build(), kQuerySeconds);
    RequireText(result);
    result.Context.ProtocolType = TProtocolType::Gprs;
    result.Context.Parameter = target.Source;
    return result;
}

TProtocolResult ProtocolManager::ColonyLogin(const ColonyClientInfo &server)
{
    return ColonyPasswordRequest(server, CmdColonyLogin, &ColonyProtocol::MakeLogin);
}

TProtocolResult ProtocolManager::ColonyGetCardList(const ColonyClientInfo &server)
{
    return ColonyPasswordRequest(server, CmdColonyCardList, &ColonyProtocol::MakeCardList);
}

TProtocolResult ProtocolManager::ColonyPasswordRequest(const ColonyClientInfo &server, std::uint16_t code,
                                                       void (ColonyProtocol::*make)(const QString &))
{
    // A password too long for the frame's length field fails the request, it never raises.
    return RunBuilt(
        [&] {
            ColonyProtocol frame(code);
            (frame.*make)(server.Password);
            return frame.Build();
        },
        [&](const QByteArray &frame) {
            TProtocolResult result = ExecuteOnColonyServer(server, frame);
            // Only the decoding is checked here; what the server answered stays in Data for the
            // caller to read.
            RequireText(result);
            return result;
        });
}

// Cuts the first length bytes into complete frames. With a frame size of 512 each packet carries
// 468 bytes: 1000 bytes give packets of 468, 468 and 64, while 936 bytes give two full ones and an
// empty one at offset 936. An empty file gives one empty packet, so the list is never empty.
std::vector<QByteArray> ProtocolManager::Packetize(const QByteArray &bytes, const QString &name, int directionFlag,
                                                   qsizetype length, int frameSize, std::uint16_t code)
{
    const int dataSize = ProtocolHelper::GetPacketDataSize(frameSize);
    if (dataSize <= 0)
        throw EProtocolError(LinkTexts::FrameTooSmall.Text({frameSize}));
    // This value is shared by the whole process, but the cutting below uses dataSize, worked out
    // from this call's own argument.
    ProtocolHelper::SetPacketSize(frameSize);
    // Keeps the raw views below inside bytes when the caller's length is negative or too large.
    length = std::clamp<qsizetype>(length, 0, bytes.size());
    const QByteArray packetName = FileProtocol::PacketName(name);
    std::vector<QByteArray> packets;
    // Exactly the final number of packets, as the closing short or empty packet is always there:
    // 936 / 468 + 1 is 3.
    packets.reserve(static_cast<std::size_t>(length / dataSize + 1));
    auto add = [&](qsizetype offset, const QByteArray &data) {
        FileProtocol packet(code, static_cast<std::uint32_t>(offset), data, packetName);
        packet.SetDirectionFlag(directionFlag);
        packets.push_back(packet.Build());
    };
    // fromRawData only points into bytes, which must therefore stay alive until the packet is
    // built. Build copies the data into its own frame, so the finished packets no longer depend on
    // bytes.
    for (qsizetype offset = 0; offset < length; offset += dataSize)
        add(offset, QByteArray::fromRawData(bytes.constData() + offset, std::min<qsizetype>(dataSize, length - offset)));
    // A card knows a file is complete by a packet shorter than the data size.
    if (length % dataSize == 0)
        add(length, QByteArray());
    return packets;
}

TProtocolResult ProtocolManager::SendPackets(const TScreenSnapshot &screen, const std::vector<QByteArray> &packets,
                                             qint64 fileSize, bool reportProgress)
{
    // This is what an empty packet list returns: nothing sent is not a success.
    TProtocolResult result = Failed(ResultCodeType::Fail, QString());
    qint64 sent = 0;
    const int count = static_cast<int>(packets.size());
    for (int j = 0; j < count; ++j) {
        // The card's result number for this packet must be good before the next one goes out; a
        // failed packet is not sent again here.
        result = ExecuteForMonitor(screen, false, true, packets[static_cast<std::size_t>(j)]);
        if (!result.Succeeded())
            return result;
        // Counts file bytes only, so both overheads come off. A file of 1000 bytes at 468 per
        // packet reports 532, 64 and 0 bytes left.
        sent += packets[static_cast<std::size_t>(j)].size() - ProtocolBase::FrameOverhead - FileProtocol::PacketOverhead;
        if (reportProgress && OnProgress)
            OnProgress(j + 1, count, fileSize - sent);
    }
    return result;
}

TProtocolResult ProtocolManager::SendFile(const TScreenSnapshot &screen, std::uint16_t code, const QByteArray &bytes,
                                          const QString &name)
{
    std::vector<QByteArray> packets;
    try {
        // All packets are built before the first is sent, so a failure in building leaves the card
        // untouched.
        packets = Packetize(bytes, name, 0, bytes.size(), screen.FrameLength, code);
    } catch (const std::exception &error) {
        return Failed(ResultCodeType::Fail, ExceptionText(error));
    }
    return SendPackets(screen, packets, bytes.size(), false);
}

// Rounds up to whole steps: 0 bytes give 0 seconds, 1 to 102400 bytes give 4, and 102401 bytes
// give 8.
int ProtocolManager::SaveContentExtraSeconds(qint64 totalBytes)
{
    return static_cast<int>(4 * ((totalBytes + kSaveContentStep - 1) / kSaveContentStep));
}

// The order is screen off, clear, every file, save, screen on, and a failed step returns at once
// without the later ones. The caller's snapshot changes along the way: OpenScreen is 0 after a
// failure before the last step and 1 once the final switch-on has been tried.
TProtocolResult ProtocolManager::SendContentFiles(TScreenSnapshot &screen, std::uint16_t code,
                                                  const std::vector<TContentFile> &files)
{
    screen.OpenScreen = 0;
    TProtocolResult result = SetScreenOnOff(screen);
    if (!result.Succeeded())
        return result;
    result = ClearContent(screen);
    if (!result.Succeeded())
        return result;
    // Added up over all files, because one save at the end covers them together.
    qint64 total = 0;
    for (const TContentFile &file : files) {
        total += file.Bytes.size();
        std::vector<QByteArray> packets;
        try {
            // Files are cut one at a time, so only one file's packets are in memory, but a file
            // that cannot be cut is found only after the clear.
            packets = Packetize(file.Bytes, file.Name, 0, file.Bytes.size(), screen.FrameLength, code);
        } catch (const std::exception &error) {
            result = Failed(ResultCodeType::Fail, ExceptionText(error));
            result.Name = file.Name;
            return result;
        }
        result = SendPackets(screen, packets, file.Bytes.size(), true);
        if (!result.Succeeded()) {
            result.Name = file.Name;
            return result;
        }
    }
    {
        // The inner block ends the extra time with the save, so the switch-on below runs on the
        // normal time-out. 250000 bytes make three steps and add 12 seconds.
        TExtraTimeout extra(m_extraTimeoutSeconds, SaveContentExtraSeconds(total));
        result = SaveContent(screen);
    }
    if (!result.Succeeded())
        return result;
    screen.OpenScreen = 1;
    return SetScreenOnOff(screen);
}

TProtocolResult ProtocolManager::ColonyPostFile(const ColonyClientInfo &server, const QByteArray &bytes, std::uint16_t code)
{
    // The first 15 characters are the opening brace, eight hex digits, a dash, four more digits
    // and a dash. Every call makes a new name, and all packets of the call share it.
    const QString name = QUuid::createUuid().toString(QUuid::WithBraces).toUpper().left(15);
    std::vector<QByteArray> packets;
    try {
        // Direction flag 1 marks the packets as requests to the cluster server, and their size is
        // the fixed server one, not a screen's frame length.
        packets = Packetize(bytes, name, 1, bytes.size(), ProtocolHelper::GetColonyPacketSize(), code);
    } catch (const std::exception &error) {
        return Failed(ResultCodeType::Fail, ExceptionText(error));
    }
    TProtocolResult result = Failed(ResultCodeType::Fail, QString());
    for (const QByteArray &packet : packets) {
        result = ExecuteOnColonyServer(server, packet);
        if (!result.Succeeded())
            break;
    }
    return result;
}
