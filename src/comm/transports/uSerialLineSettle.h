#pragma once

#include <QString>

#include <cstdint>

// When each serial line last carried bytes from a card, across the exchanges that open it
// one after another.
//
// A reply names no request, and a card (or a line) may send an answer twice in a row.
// The copy comes after the exchange that took the answer ended, and the next frame's
// answer looks exactly like it: if that frame was lost, the copy would be taken as its
// answer. So a frame goes out only once the line has been quiet for its settle time, and
// what came in until then is dropped: a copy that follows its answer within that time can
// never be read as the answer to a later frame. A copy later than that cannot be told from
// an answer.
class TSerialLineSettle
{
public:
    // A card's bytes arrived on the line now.
    static void Heard(const QString &line);
    // Sleeps until the line has been quiet for SettleMs since it last carried a card's bytes.
    static void WaitSettled(const QString &line, std::int32_t baudRate);
    // How long a card's line may still carry a copy of an answer: the card's own turn-around
    // and the time a shortest reply frame takes on the line.
    static int SettleMs(std::int32_t baudRate);
};
