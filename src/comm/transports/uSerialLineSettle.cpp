/*
 * Keeps the time each line was last heard in one process-wide map, so that it outlasts the object
 * that used the line. Heard stamps a line, and WaitSettled sleeps until the settle time after that
 * stamp has passed.
 */
#include "transports/uSerialLineSettle.h"

#include "frames/uProtocolBase.h"

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

// A card that repeats an answer does so within tens of milliseconds of the first.
constexpr int kTurnAroundMs = 50;
// Start, eight data and stop bits.
constexpr int kBitsPerByte = 10;

struct TLastHeard
{
    std::mutex lock;
    std::map<QString, TClock::time_point> times;
};

TLastHeard &LastHeard()
{
    static TLastHeard heard;
    return heard;
}

} // namespace

void TSerialLineSettle::Heard(const QString &line)
{
    TLastHeard &heard = LastHeard();
    const std::lock_guard<std::mutex> guard(heard.lock);
    heard.times[line] = TClock::now();
}

int TSerialLineSettle::SettleMs(std::int32_t baudRate)
{
    // Bits times 1000 over bits per second gives milliseconds, rounded down; at 9600 baud ten
    // bytes take 104. A rate of zero or less adds nothing and avoids dividing by zero.
    const int lineMs = baudRate > 0 ? static_cast<int>(ProtocolBase::FrameOverhead * kBitsPerByte * 1000 / baudRate) : 0;
    return kTurnAroundMs + lineMs;
}

void TSerialLineSettle::WaitSettled(const QString &line, std::int32_t baudRate)
{
    // The deadline is worked out under the lock but slept on after it, so other lines can still be
    // stamped meanwhile.
    TClock::time_point settled;
    {
        TLastHeard &heard = LastHeard();
        const std::lock_guard<std::mutex> guard(heard.lock);
        const auto found = heard.times.find(line);
        // A line never heard has no copy to wait for.
        if (found == heard.times.end())
            return;
        settled = found->second + std::chrono::milliseconds(SettleMs(baudRate));
    }
    if (settled > TClock::now())
        std::this_thread::sleep_until(settled);
}
