// The content step of a send to a virtual card over UDP loopback with the default frame
// size (display off, clear, one content file of 64 KiB, 1 MiB or 16 MiB in packets, save,
// display on, progress after every packet as the send job takes it), against two bare
// request/reply loops over the same frames, measured in the same run: one that, like the
// transport, opens a fresh socket for every exchange ("vs_fresh_sockets"), and one that
// keeps one socket for the whole step ("vs_one_socket"). Both are upload time over bare
// time: 1.0 means the protocol stack costs nothing over the bare loop.
#include "BenchMain.h"
#include "BenchTiming.h"
#include "frames/uControlCardProtocol.h"
#include "frames/uDisplayProtocol.h"
#include "frames/uProtocolCodes.h"
#include "manager/uCardUpload.h"
#include "manager/uProtocolManager.h"

#include "VirtualCard.h"
#include "VirtualCardUdp.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

// A UDP socket on any local port.
int OpenSocket()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // Any address and port, as the first send would bind it anyway.
    static_cast<void>(::bind(fd, reinterpret_cast<const sockaddr *>(&local), sizeof local));
    return fd;
}

// Send, then wait for a datagram; whether one came. A reply that never came costs the
// loop the whole wait, which would make the upload look faster than it is.
bool Exchange(int fd, const QByteArray &packet, const sockaddr_in &card)
{
    char reply[2048];
    ::sendto(fd, packet.constData(), static_cast<size_t>(packet.size()), 0, reinterpret_cast<const sockaddr *>(&card),
             sizeof card);
    pollfd pfd{fd, POLLIN, 0};
    return ::poll(&pfd, 1, 1000) > 0 && ::recv(fd, reply, sizeof reply, 0) > 0;
}

// One exchange per packet: new socket, send, wait for a datagram, close. Whether every
// packet had its reply.
bool BareLoop(const std::vector<QByteArray> &packets, const sockaddr_in &card)
{
    bool answered = true;
    for (const QByteArray &packet : packets) {
        const int fd = OpenSocket();
        answered = Exchange(fd, packet, card) && answered;
        ::close(fd);
    }
    return answered;
}

// One socket for every exchange: the least a request/reply upload can cost.
bool BareLoopOneSocket(const std::vector<QByteArray> &packets, const sockaddr_in &card)
{
    const int fd = OpenSocket();
    bool answered = true;
    for (const QByteArray &packet : packets)
        answered = Exchange(fd, packet, card) && answered;
    ::close(fd);
    return answered;
}

// The frames of the content step as the card gets them: display off, clear, the file's
// packets, save, display on.
std::vector<QByteArray> ContentStepFrames(const std::vector<QByteArray> &packets)
{
    const auto display = [](int on) {
        DisplayProtocol frame(ProtocolCodes::CmdDisplaySet);
        frame.MakeScreenOnOff(on);
        return frame.Build();
    };
    const auto card = [](std::uint16_t code, void (ControlCardProtocol::*make)()) {
        ControlCardProtocol frame(code);
        (frame.*make)();
        return frame.Build();
    };
    std::vector<QByteArray> frames{display(0), card(ProtocolCodes::CmdClearContent, &ControlCardProtocol::MakeClearContent)};
    frames.insert(frames.end(), packets.begin(), packets.end());
    frames.push_back(card(ProtocolCodes::CmdSaveContent, &ControlCardProtocol::MakeSaveContent));
    frames.push_back(display(1));
    return frames;
}

void BM_Upload(benchmark::State &state)
{
    const qsizetype size = state.range(0);
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 31);
    VirtualCard card;
    VirtualCardUdp endpoint(card);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.Port());
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);

    TScreenSnapshot screen;
    screen.Target = TTransportTarget::Network(endpoint.Address(), endpoint.Port());
    const QString name = QStringLiteral("p1_r1.acf");
    const auto packets = ContentStepFrames(ProtocolManager::Packetize(bytes, name, 0, size, screen.FrameLength, 4));
    const std::vector<TContentFile> members{{name, bytes}};

    double bareSeconds = 0;
    double oneSocketSeconds = 0;
    double uploadSeconds = 0;
    // Every pass starts with an empty request log on the card: a log that the passes before
    // filled makes the card slower for the later ones. The passes take turns at going first,
    // so a machine whose load drifts during an iteration favours none of them.
    bool succeeded = true;
    bool answered = true;
    const std::function<void()> passes[] = {
        [&] { answered = BareLoopOneSocket(packets, address) && answered; },
        [&] { answered = BareLoop(packets, address) && answered; },
        [&] {
            ProtocolManager manager;
            TScreenSnapshot step = screen;
            qint64 left = 0;
            const TProtocolResult result =
                TCardUpload(manager, step).SendContent(members, [&left](int, int, qint64 remaining) {
                    benchmark::DoNotOptimize(left = remaining);
                });
            succeeded = result.Succeeded() && succeeded;
        },
    };
    double *const totals[] = {&oneSocketSeconds, &bareSeconds, &uploadSeconds};
    int turn = 0;
    for (auto _ : state) {
        double upload = 0;
        for (int i = 0; i < 3; ++i) {
            const int pass = (turn + i) % 3;
            card.ClearLog();
            const auto start = Clock::now();
            passes[pass]();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            *totals[pass] += seconds;
            if (pass == 2)
                upload = seconds;
        }
        ++turn;
        if (!succeeded)
            state.SkipWithError("upload failed");
        else if (!answered)
            state.SkipWithError("the card left a bare exchange unanswered");
        else if (card.File(name) != bytes)
            state.SkipWithError("the card holds another file");
        state.SetIterationTime(upload);
    }
    // Goal: at least 0.9 of the speed of the loop that, like the transport, opens a socket
    // per exchange.
    ReportRatio(state, "vs_fresh_sockets", bareSeconds > 0 ? uploadSeconds / bareSeconds : 0, 1 / 0.9);
    ReportRatio(state, "vs_one_socket", oneSocketSeconds > 0 ? uploadSeconds / oneSocketSeconds : 0);
    state.counters["packets"] = static_cast<double>(packets.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}

// Enough iterations that every pass goes first as often as the others, and a loaded machine
// averages out.
BENCHMARK(BM_Upload)->Arg(64 << 10)->Iterations(45)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Upload)->Arg(1 << 20)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Upload)->Arg(16 << 20)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv);
}
