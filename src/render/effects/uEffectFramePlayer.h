#pragma once

#include "card/uDataStruct.h"
#include "led/uLedBitmap.h"

#include <QSize>

#include <vector>

// Plays element start records and paths frame by frame as the card does, so the preview
// of a dynamic background shows what its card data holds. Positions are 16-bit as on the
// card: a move that wraps is played wrapped.
class TEffectFramePlayer
{
public:
    struct TState
    {
        bool Visible = false;
        int X = 0;
        int Y = 0;
        int Icon = 0;
        bool operator==(const TState &) const = default;
    };

    TEffectFramePlayer(const std::vector<ELEMENTPARADCB> &elements,
                       const std::vector<std::vector<LOCUSPARADCB>> &loci);

    // Back to frame 1.
    void Reset();
    // The states of frame Frame (1-based); playing forward is cheap, going back restarts.
    const std::vector<TState> &StatesAt(int frame);
    int CurrentFrame() const { return m_frame; }

    // The visible elements drawn at their places on a transparent picture of Size.
    static TLedBitmap Draw(const std::vector<TState> &states, const std::vector<TLedBitmap> &images,
                           QSize size);

private:
    struct TCursor
    {
        std::size_t Record = 0; // the step being played
        int Done = 0;           // frames of that step already played
    };
    void Advance();

    const std::vector<ELEMENTPARADCB> &m_elements;
    const std::vector<std::vector<LOCUSPARADCB>> &m_loci;
    std::vector<TState> m_states;
    std::vector<TCursor> m_cursors;
    int m_frame = 1;
};
