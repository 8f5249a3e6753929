/*
 * Plays the card's side of the protocol in memory. HandleTimed takes one frame along a fixed path:
 * decide its fate, check it in Parse, log it, carry it out in Answer, then withhold, garble or
 * repeat the reply. Handle strips the timing from that result, and HandleStream cuts frames out of
 * a byte stream and feeds them in. One mutex guards the settings, counters, log and files; Parse,
 * Answer and StorePacket run while HandleTimed holds it and must not lock it again.
 */
#include "VirtualCard.h"

namespace {

// Reads four ASCII digits, or gives -1 when one of them is not a digit. The caller must make sure
// that four bytes exist from at.
int Decimal4(const QByteArray &bytes, qsizetype at)
{
    int value = 0;
    for (qsizetype i = at; i < at + 4; ++i) {
        const char c = bytes.at(i);
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

QByteArray Hex2(unsigned value)
{
    static const char digits[] = "0123456789ABCDEF";
    QByteArray text;
    text.append(digits[(value >> 4) & 0xF]);
    text.append(digits[value & 0xF]);
    return text;
}

unsigned Sum(const QByteArray &bytes, qsizetype count)
{
    unsigned sum = 0;
    for (qsizetype i = 0; i < count; ++i)
        sum += static_cast<unsigned char>(bytes.at(i));
    return sum & 0xFF;
}

bool IsFileCode(int code) { return code == 0 || code == 1 || code == 4 || code == 10; }

} // namespace

VirtualCard::VirtualCard()
    : m_cardInfo("P7C-V3,V3,D4194304,d0,w0,b0,T0,I0,i0,S123456789012345678,W256,H64,c2,g5,"),
      m_display("D2013-5-7-2,T9:5:30,S1,l0,L12,N1-0-0-0-0-0-0-0-0-0-0-0-0-0-2013-05-07-08-00-00,"
                "F1-0-0-0-0-0-0-0-0-0-0-0-0-0-2013-05-07-22-00-00,"),
      m_gprsStatus("P7C-V3,W256,H64,B12,t1,A0,D4194304,")
{
}

// A frame is 24 bytes plus the payload. Code 5050 with payload 0 becomes QDB00000001, 5050, 0001,
// 0, QDE and ED, the byte sum 1261 modulo 256 in hex. The payload must stay below 10000 bytes to
// fit the four-digit length.
QByteArray VirtualCard::ReplyFrame(int replyCode, const QByteArray &payload)
{
    QByteArray frame("QDB00000001");
    frame.append(QByteArray::number(replyCode).rightJustified(4, '0'));
    frame.append(QByteArray::number(payload.size()).rightJustified(4, '0'));
    frame.append(payload);
    frame.append("QDE");
    frame.append(Hex2(Sum(frame, frame.size())));
    return frame;
}

std::optional<VirtualCard::Request> VirtualCard::Parse(const QByteArray &frame)
{
    if (frame.size() < 24 || !frame.startsWith("QDB"))
        return std::nullopt;
    const int code = Decimal4(frame, 11);
    // Cards take the card direction; the cluster server's requests carry the other one.
    const bool clusterRequest = code == 82 || code == 84;
    if (frame.mid(3, 8) != (clusterRequest ? "00000001" : "00010000"))
        return std::nullopt;
    const int length = Decimal4(frame, 15);
    // A code that is not four digits arrives here as -1. The exact size match also rejects
    // trailing bytes.
    if (code < 0 || length < 0 || frame.size() != length + 24)
        return std::nullopt;
    // The checksum covers the frame up to and including QDE and must be in upper-case hex.
    if (frame.mid(19 + length, 3) != "QDE" || frame.mid(22 + length, 2) != Hex2(Sum(frame, 22 + length)))
        return std::nullopt;
    Request request;
    request.Code = code;
    request.Payload = frame.mid(19, length);
    if (IsFileCode(code)) {
        if (length < 20)
            return std::nullopt;
        // A name of 16 characters has no terminator; ALL.SCF must be followed by nine zeros.
        QByteArray name = request.Payload.left(16);
        const qsizetype end = name.indexOf('\0');
        if (end >= 0) {
            if (name.mid(end).count('\0') != 16 - end) // zero-filled after the name
                return std::nullopt;
            name.truncate(end);
        }
        request.FileName = QString::fromLatin1(name);
        // The offset is stored low byte first: 00 04 00 00 is 1024.
        for (int i = 0; i < 4; ++i)
            request.Offset |= static_cast<std::uint32_t>(static_cast<unsigned char>(request.Payload.at(16 + i))) << (8 * i);
        request.DataLength = length - 20;
    }
    return request;
}

void VirtualCard::StorePacket(const Request &request, const QByteArray &data)
{
    QByteArray &file = m_files[request.FileName];
    if (request.Offset == 0)
        file.clear(); // a packet at offset 0 begins the file anew
    // After the packet at offset 0 the others may come in any order, since a gap is filled with
    // zeros until its packet arrives. 100 bytes at offset 1024 of an empty file make it 1124 long.
    const qsizetype end = static_cast<qsizetype>(request.Offset) + data.size();
    if (file.size() < end)
        file.resize(end, '\0');
    file.replace(request.Offset, data.size(), data);
}

// Carries out a parsed request and returns the reply's payload. Leaving the switch by break means
// that the payload is not one the command accepts, which counts as an error and answers 1.
QByteArray VirtualCard::Answer(const Request &request)
{
    QByteArray fixedResult = m_results.value(request.Code, QByteArray("0"));
    switch (request.Code) {
    case 0:
    case 4:
    case 10:
        StorePacket(request, request.Payload.mid(20));
        return fixedResult;
    case 1:
        // The name and offset in the request play no part here; the reply is empty until ALL.SCF
        // has been stored.
        return m_files.value(QStringLiteral("ALL.SCF"));
    case 20:
        if (request.Payload != "CLEAR_CONTENT")
            break;
        // Clearing keeps the files whose names start with ALL.S. erase returns the next entry, so
        // the iterator stays valid.
        for (auto it = m_files.begin(); it != m_files.end();)
            it = it.key().startsWith(QStringLiteral("ALL.S")) ? std::next(it) : m_files.erase(it);
        return fixedResult;
    case 21:
        if (request.Payload != "SAVE_CONTENT")
            break;
        return fixedResult;
    case 50:
        if (request.Payload == "S0" || request.Payload == "S1")
            m_screenOn = request.Payload == "S1";
        return fixedResult;
    case 51:
        if (request.Payload != "D,T,S,l,L,N,F,")
            break;
        return m_display;
    case 52:
        if (request.Payload != "SAVE_DISPLAY_PARA")
            break;
        return fixedResult;
    case 54:
        if (request.Payload == "P,V,D,d,w,b,T,I,i,S,W,H,c,g,")
            return m_cardInfo;
        if (request.Payload == "P,W,H,B,t,A,D,")
            return m_gprsStatus;
        break;
    case 82:
    case 84:
        if (!request.Payload.startsWith('P') || !request.Payload.endsWith(','))
            break;
        // A reply set for this code wins over the password, but a payload without the leading P
        // and final comma has already been refused.
        if (m_clusterReplies.contains(request.Code))
            return m_clusterReplies.value(request.Code);
        return request.Payload == "P" + m_clusterPassword + "," ? QByteArray("R0,") : QByteArray("R1,");
    default:
        return fixedResult;
    }
    ++m_errors;
    return QByteArray("1");
}

std::optional<QByteArray> VirtualCard::Handle(const QByteArray &frame)
{
    auto reply = HandleTimed(frame);
    if (!reply)
        return std::nullopt;
    return reply->Bytes;
}

std::optional<VirtualCard::TimedReply> VirtualCard::HandleTimed(const QByteArray &frame)
{
    std::lock_guard<std::mutex> guard(m_lock);
    FrameFate fate{true, m_delayMs};
    // A script entry replaces the default fate and is used up even by a lost or malformed frame.
    if (m_scriptNext < m_script.size())
        fate = m_script[m_scriptNext++];
    ++m_frames;
    if (m_loseEvery > 0 && m_frames % m_loseEvery == 0)
        fate.Received = false;
    if (!fate.Received)
        return std::nullopt;
    const auto request = Parse(frame);
    if (!request) {
        ++m_errors;
        return std::nullopt;
    }
    // The request is logged and carried out before its reply can be withheld, so a sender that
    // repeats it after a lost reply makes the card act twice.
    m_requests.push_back(*request);
    const QByteArray payload = Answer(*request);
    // Silence is checked first, so it uses up none of the replies to drop. Withheld replies are
    // not counted in m_replies either.
    if (m_silent)
        return std::nullopt;
    if (m_drop > 0) {
        --m_drop;
        return std::nullopt;
    }
    QByteArray reply = ReplyFrame(request->Code + 5000, payload);
    ++m_replies;
    bool garble = m_garbleEvery > 0 && m_replies % m_garbleEvery == 0;
    garble = garble || (!m_garbledFile.isEmpty() && request->FileName == m_garbledFile);
    if (m_garble > 0) {
        --m_garble;
        garble = true;
    }
    // Changing the last checksum digit is enough to make the frame invalid: ED becomes E0, and a
    // final 0 becomes 1.
    if (garble)
        reply[reply.size() - 1] = reply.at(reply.size() - 1) == '0' ? '1' : '0';
    int repeat = fate.RepeatAfterMs;
    if (m_repeatEvery > 0 && m_replies % m_repeatEvery == 0)
        repeat = m_repeatGapMs;
    return TimedReply{m_garbage + reply, fate.ReplyDelayMs, repeat};
}

void VirtualCard::ScriptFrames(std::vector<FrameFate> fates)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_script = std::move(fates);
    // The new script starts from its first entry, and what was left of the old one is gone.
    m_scriptNext = 0;
}

void VirtualCard::HandleStream(QByteArray &buffer, std::vector<TimedReply> &out)
{
    for (;;) {
        const qsizetype start = buffer.indexOf("QDB");
        if (start < 0) {
            buffer.clear();
            return;
        }
        // Noise before the marker is dropped. An incomplete frame then stays in buffer for the
        // next call.
        buffer.remove(0, start);
        if (buffer.size() < 24)
            return;
        const int length = Decimal4(buffer, 15);
        if (length < 0) {
            // Removing one byte moves the search past this marker; otherwise the loop would find
            // it again without end.
            buffer.remove(0, 1);
            // Held for the counter alone and released before HandleTimed, which locks the same
            // non-recursive mutex.
            std::lock_guard<std::mutex> guard(m_lock);
            ++m_errors;
            continue;
        }
        if (buffer.size() < length + 24)
            return;
        const QByteArray frame = buffer.left(length + 24);
        buffer.remove(0, length + 24);
        if (auto reply = HandleTimed(frame))
            out.push_back(std::move(*reply));
    }
}

// clang-format off
void VirtualCard::DropNextReplies(int count) { std::lock_guard<std::mutex> g(m_lock); m_drop = count; }
void VirtualCard::GarbleNextReplies(int count) { std::lock_guard<std::mutex> g(m_lock); m_garble = count; }
void VirtualCard::GarbleEveryNthReply(int n) { std::lock_guard<std::mutex> g(m_lock); m_garbleEvery = n; }
void VirtualCard::GarbleRepliesToFile(const QString &name) { std::lock_guard<std::mutex> g(m_lock); m_garbledFile = name; }
void VirtualCard::RepeatEveryNthReply(int n, int gapMs)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_repeatEvery = n;
    m_repeatGapMs = gapMs;
}
void VirtualCard::LoseEveryNthFrame(int n) { std::lock_guard<std::mutex> g(m_lock); m_loseEvery = n; }
void VirtualCard::SetReplyDelayMs(int ms) { std::lock_guard<std::mutex> g(m_lock); m_delayMs = ms; }
void VirtualCard::SetSilent(bool silent) { std::lock_guard<std::mutex> g(m_lock); m_silent = silent; }
void VirtualCard::SetGarbagePrefix(const QByteArray &bytes) { std::lock_guard<std::mutex> g(m_lock); m_garbage = bytes; }
void VirtualCard::SetResultNumber(int code, const QByteArray &number) { std::lock_guard<std::mutex> g(m_lock); m_results[code] = number; }
void VirtualCard::SetCardInfoReply(const QByteArray &text) { std::lock_guard<std::mutex> g(m_lock); m_cardInfo = text; }
void VirtualCard::SetDisplayReply(const QByteArray &text) { std::lock_guard<std::mutex> g(m_lock); m_display = text; }
void VirtualCard::SetClusterPassword(const QByteArray &password) { std::lock_guard<std::mutex> g(m_lock); m_clusterPassword = password; }
void VirtualCard::SetClusterReply(int code, const QByteArray &payload) { std::lock_guard<std::mutex> g(m_lock); m_clusterReplies[code] = payload; }
void VirtualCard::SetGprsStatusReply(const QByteArray &text) { std::lock_guard<std::mutex> g(m_lock); m_gprsStatus = text; }

// Returns a copy made under the lock, so the caller can read it while frames keep arriving.
std::vector<VirtualCard::Request> VirtualCard::Requests() const { std::lock_guard<std::mutex> g(m_lock); return m_requests; }
// clang-format on

std::vector<int> VirtualCard::RequestCodes() const
{
    std::lock_guard<std::mutex> g(m_lock);
    std::vector<int> codes;
    for (const Request &r : m_requests)
        codes.push_back(r.Code);
    return codes;
}

// clang-format off
QMap<QString, QByteArray> VirtualCard::Files() const { std::lock_guard<std::mutex> g(m_lock); return m_files; }
QByteArray VirtualCard::File(const QString &name) const { std::lock_guard<std::mutex> g(m_lock); return m_files.value(name); }
// Counts frames that Parse refuses, unreadable lengths in a stream and payloads that Answer does
// not accept.
int VirtualCard::ProtocolErrors() const { std::lock_guard<std::mutex> g(m_lock); return m_errors; }
int VirtualCard::ReplyDelayMs() const { std::lock_guard<std::mutex> g(m_lock); return m_delayMs; }
// The error count, the stored files and the counters behind the every-n-th settings are kept.
void VirtualCard::ClearLog() { std::lock_guard<std::mutex> g(m_lock); m_requests.clear(); }
// clang-format on
