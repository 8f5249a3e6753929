/*
 * Replays element paths to find where each element stands, and which image it shows, at a given
 * frame. Reset loads the start records as frame 1, Advance applies one frame of every path, and
 * StatesAt repeats that until the wanted frame is reached. The player keeps references to the
 * element and path lists, so both must outlive it.
 */
#include "uEffectFramePlayer.h"

#include "uDynamicEffect.h"

#include <QPainter>

TEffectFramePlayer::TEffectFramePlayer(const std::vector<ELEMENTPARADCB> &elements,
                                       const std::vector<std::vector<LOCUSPARADCB>> &loci)
    : m_elements(elements), m_loci(loci)
{
    Reset();
}

void TEffectFramePlayer::Reset()
{
    m_frame = 1;
    m_states.assign(m_elements.size(), {});
    m_cursors.assign(m_elements.size(), {});
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const ELEMENTPARADCB &e = m_elements[i];
        // A start record with the hidden image index begins invisible but keeps its position, from
        // which later moves count.
        m_states[i] = {e.IconIndex != LOCUSPARADCB::HiddenValue, e.SignedStartX(), e.SignedStartY(),
                       e.IconIndex};
    }
}

// The returned reference is to the player's own states, which a later call may change. A frame
// below 1 gives the states of frame 1.
const std::vector<TEffectFramePlayer::TState> &TEffectFramePlayer::StatesAt(int frame)
{
    if (frame < m_frame)
        Reset();
    while (m_frame < frame)
        Advance();
    return m_states;
}

void TEffectFramePlayer::Advance()
{
    ++m_frame;
    for (std::size_t i = 0; i < m_states.size() && i < m_loci.size(); ++i) {
        const std::vector<LOCUSPARADCB> &path = m_loci[i];
        TCursor &cursor = m_cursors[i];
        if (cursor.Record >= path.size())
            continue; // the path has ended: the element stays as it is
        const LOCUSPARADCB &step = path[cursor.Record];
        TState &state = m_states[i];
        if (DynamicEffect::IsHidden(step)) {
            // Only visibility changes here; position and image stay, and the element remains
            // hidden until a step with the show flag brings it back.
            state.Visible = false;
        } else {
            state.X = static_cast<std::int16_t>(state.X + step.Dx());
            state.Y = static_cast<std::int16_t>(state.Y + step.Dy());
            // The image is switched on the first frame of a step only, whereas the move above is
            // repeated on each of its frames.
            if (step.Show() && cursor.Done == 0) {
                state.Icon = step.Value;
                state.Visible = step.Value != LOCUSPARADCB::HiddenValue;
            }
        }
        // A Tail of 0 or 1 lasts one frame. With Tail 3 and a dx of 2, the element moves 6 pixels
        // over three frames before the cursor goes on to the next record.
        if (++cursor.Done >= std::max<int>(step.Tail, 1)) {
            ++cursor.Record;
            cursor.Done = 0;
        }
    }
}

TLedBitmap TEffectFramePlayer::Draw(const std::vector<TState> &states,
                                    const std::vector<TLedBitmap> &images, QSize size)
{
    TLedBitmap frame(size.width(), size.height());
    QPainter painter(&frame);
    // Elements are drawn in list order, so later ones cover earlier ones. An image index outside
    // the list is skipped.
    for (const TState &s : states)
        if (s.Visible && s.Icon >= 0 && static_cast<std::size_t>(s.Icon) < images.size())
            painter.drawImage(s.X, s.Y, images[static_cast<std::size_t>(s.Icon)]);
    return frame;
}
