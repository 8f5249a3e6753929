#pragma once

#include "uMessageText.h"

// The unit labels a timing region draws after its numbers, days first.
namespace TimingTexts {

inline constexpr TMessageText Day{"Comm.TimingDayLabel", u"天"};
inline constexpr TMessageText Hour{"Comm.TimingHourLabel", u"时"};
inline constexpr TMessageText Minute{"Comm.TimingMinuteLabel", u"分"};
inline constexpr TMessageText Second{"Comm.TimingSecondLabel", u"秒"};

inline constexpr const TMessageText *All[] = {&Day, &Hour, &Minute, &Second};

} // namespace TimingTexts
