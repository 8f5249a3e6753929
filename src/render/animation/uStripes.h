#pragma once

#include "uEffect.h"

namespace EntryAnimation {

// Twenty stripes fill in from opposite ends in turn; the flag picks vertical stripes.
class Intersperse : public Effect
{
public:
    const QImage *GetOutputBitmap() override;

protected:
    explicit Intersperse(bool vertical) : m_vertical(vertical) {}

private:
    bool m_vertical;
};

// clang-format off
class Animator29 : public Intersperse { public: Animator29() : Intersperse(false) {} };
class Animator30 : public Intersperse { public: Animator30() : Intersperse(true) {} };
// clang-format on

// A rolling blind: bands open one after another in a staggered wave, rows (flag clear) or
// columns (flag set).
class RollingBlind : public Effect
{
public:
    const QImage *GetOutputBitmap() override;

protected:
    explicit RollingBlind(bool columns) : m_columns(columns) {}

private:
    bool m_columns;
};

// clang-format off
class Animator31 : public RollingBlind { public: Animator31() : RollingBlind(false) {} };
class Animator32 : public RollingBlind { public: Animator32() : RollingBlind(true) {} };
// clang-format on

} // namespace EntryAnimation
