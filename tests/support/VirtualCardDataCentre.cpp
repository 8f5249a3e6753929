/*
 * Plays a data centre on a loopback TCP port with one background thread: Run accepts a connection,
 * Serve reads fixed-size records from it, and Relay answers a data record with a status, a card's
 * reply, silence or a hang-up. Connections are served one after another, so a second client waits
 * in the listen backlog until the first one ends. The setters run on the caller's thread and share
 * the card map, login and status settings with the worker under m_lock. Waits for input are cut
 * into 20 ms polls, so the stop flag set by the destructor is noticed soon.
 */
#include "VirtualCardDataCentre.h"

#include "uDataCentreAbi.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstring>

namespace {

using Record = std::array<unsigned char, DCC_RECORD_SIZE>;
constexpr unsigned char kAuth = 0xA0;
constexpr unsigned char kAuthReply = 0xA1;

// TCP may deliver a record in pieces, so bytes are gathered until the whole record is there. False
// means stop, a closed connection or a receive error; a half-read record is dropped then.
bool ReadRecord(int fd, Record &record, const std::atomic<bool> &stop)
{
    std::size_t done = 0;
    while (done < record.size()) {
        pollfd pfd{fd, POLLIN, 0};
        if (stop.load())
            return false;
        if (::poll(&pfd, 1, 20) <= 0)
            continue;
        const ssize_t n = ::recv(fd, record.data() + done, record.size() - done, 0);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void WriteRecord(int fd, const Record &record)
{
    ::send(fd, record.data(), record.size(), MSG_NOSIGNAL);
}

QByteArray IdOf(const Record &record)
{
    // The id is zero-padded in its field. An id that fills all DCC_ID_SIZE bytes has no zero after
    // it; the search then ends at the field's end and the whole field is the id.
    const auto end = std::find(record.begin(), record.begin() + DCC_ID_SIZE, 0);
    return QByteArray(reinterpret_cast<const char *>(record.data()), end - record.begin());
}

} // namespace

VirtualCardDataCentre::VirtualCardDataCentre(VirtualCard &card, const QString &terminalId)
    : m_terminalId(terminalId.toLatin1()), m_listener(::socket(AF_INET, SOCK_STREAM, 0)), m_replyId(terminalId.toLatin1())
{
    m_cards.insert(m_terminalId, &card);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::listen(m_listener, 8) != 0) {
        ::close(m_listener);
        // With -1 IsListening reports the failure, and as no thread was started the destructor has
        // nothing to join or close.
        m_listener = -1;
        return;
    }
    // The bind asked for port 0, so the system chose a free one; it is read back here for Port.
    socklen_t len = sizeof addr;
    ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { Run(); });
}

VirtualCardDataCentre::~VirtualCardDataCentre()
{
    // The order matters: the thread polls and accepts on the listener, so it has to be joined
    // before the listener is closed.
    m_stop.store(true);
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

void VirtualCardDataCentre::SetLogin(const QByteArray &account, const QByteArray &password)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_account = account;
    m_password = password;
}

void VirtualCardDataCentre::AddTerminal(const QString &terminalId, VirtualCard &card)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_cards.insert(terminalId.toLatin1(), &card);
}

void VirtualCardDataCentre::SetTerminalStatus(const QString &terminalId, int status)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_terminalStatus.insert(terminalId.toLatin1(), status);
}

void VirtualCardDataCentre::SetDownAfter(TRecordTest test)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_downAfter = std::move(test);
}

int VirtualCardDataCentre::DataRecords(const QString &terminalId) const
{
    std::lock_guard<std::mutex> g(m_lock);
    // A terminal without any counted record gives 0, the map's default value.
    return m_terminalRecords.value(terminalId.toLatin1());
}

// clang-format off
void VirtualCardDataCentre::SetStatus(int status) { std::lock_guard<std::mutex> g(m_lock); m_status = status; }
void VirtualCardDataCentre::SetReplyTerminalId(const QByteArray &id) { std::lock_guard<std::mutex> g(m_lock); m_replyId = id; }
// clang-format on

void VirtualCardDataCentre::Run()
{
    while (!m_stop.load()) {
        // Reached once Relay has closed the listener: the thread idles until it is told to stop.
        if (m_listener < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        pollfd pfd{m_listener, POLLIN, 0};
        if (::poll(&pfd, 1, 20) <= 0)
            continue;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        ++m_connections;
        Serve(client);
        ::close(client);
    }
}

void VirtualCardDataCentre::Serve(int client)
{
    Record record{};
    while (ReadRecord(client, record, m_stop)) {
        if (record[DCC_TYPE_OFFSET] == kAuth) {
            ++m_logins;
            const char *payload = reinterpret_cast<const char *>(record.data() + DCC_PAYLOAD_OFFSET);
            const QByteArray account(payload);
            // The strings lie one after the other, each ended by a zero: with the account "ab" the
            // password starts at payload byte 2 + 1 = 3.
            const QByteArray password(payload + account.size() + 1);
            Record reply{};
            reply[DCC_TYPE_OFFSET] = kAuthReply;
            std::lock_guard<std::mutex> g(m_lock);
            reply[DCC_PAYLOAD_OFFSET] = account == m_account && password == m_password ? 0 : 1;
            WriteRecord(client, reply);
            continue;
        }
        if (record[DCC_TYPE_OFFSET] != DCC_TYPE_DATA)
            continue;
        // The length is stored low byte first: 0x2C, 0x01 gives 0x2C + 0x100 = 300. A length above
        // DCC_PAYLOAD_SIZE is cut to it below.
        const int length = record[DCC_LENGTH_OFFSET] | (record[DCC_LENGTH_OFFSET + 1] << 8);
        const QByteArray frame(reinterpret_cast<const char *>(record.data() + DCC_PAYLOAD_OFFSET),
                               std::min(length, DCC_PAYLOAD_SIZE));
        if (!Relay(client, IdOf(record), frame))
            return; // the link breaks: the connection is closed under the program
    }
}

// False when the connection is to be closed.
bool VirtualCardDataCentre::Relay(int client, const QByteArray &id, const QByteArray &frame)
{
    VirtualCard *card = nullptr;
    int status = 0;
    QByteArray replyId;
    TRecordTest downAfter;
    {
        // Settings are copied under the lock and used after its release, so a slow card or the
        // test callback does not block the setters.
        std::lock_guard<std::mutex> g(m_lock);
        card = m_cards.value(id, nullptr);
        // A record for an unknown terminal is neither counted nor answered, but the connection
        // stays open.
        if (!card)
            return true;
        ++m_terminalRecords[id];
        // A terminal's own status wins even when it is 0: with m_status 2 and 0 set for this
        // terminal, its records are still relayed.
        status = m_terminalStatus.value(id, m_status);
        // The replacement id applies only to the terminal named in the constructor; added
        // terminals answer under their own id.
        replyId = id == m_terminalId ? m_replyId : id;
        downAfter = m_downAfter;
    }
    ++m_records;
    // Checked after the counting, so the record that breaks the link is counted too.
    if (status < 0)
        return false;
    Record reply{};
    std::memcpy(reply.data(), replyId.constData(), std::min<qsizetype>(replyId.size(), DCC_ID_SIZE));
    if (status != 0) {
        reply[DCC_TYPE_OFFSET] = DCC_TYPE_STATUS;
        reply[DCC_LENGTH_OFFSET] = 1;
        reply[DCC_PAYLOAD_OFFSET] = static_cast<unsigned char>(status);
        WriteRecord(client, reply);
        return true;
    }
    const auto answer = card->HandleTimed(frame);
    // An answer too large for one record is dropped as if the card were silent; the test below
    // still runs in both cases.
    if (answer && answer->Bytes.size() <= DCC_PAYLOAD_SIZE) {
        if (answer->DelayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(answer->DelayMs));
        reply[DCC_TYPE_OFFSET] = DCC_TYPE_DATA;
        reply[DCC_LENGTH_OFFSET] = static_cast<unsigned char>(answer->Bytes.size() & 0xFF);
        reply[DCC_LENGTH_OFFSET + 1] = static_cast<unsigned char>(answer->Bytes.size() >> 8);
        std::memcpy(reply.data() + DCC_PAYLOAD_OFFSET, answer->Bytes.constData(), answer->Bytes.size());
        WriteRecord(client, reply);
    }
    // Status replies have returned above, so only frames handed to a card get here. Closing the
    // listener ends new connections while the current one is served on; -1 keeps Run idle and the
    // destructor from closing it again.
    if (downAfter && downAfter(id, frame) && m_listener >= 0) {
        ::close(m_listener);
        m_listener = -1;
    }
    return true;
}
