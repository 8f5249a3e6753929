#pragma once

#include <QString>

#include <vector>

// The entry animations a region page can be previewed with. 0 picks one at random; every
// other value names one animation class, looked up by the value's name. The ordinals are the
// display-mode numbers stored with each region, so they never change.
enum class AnimateType : int {
    Auto = 0,
    Animator01 = 1,
    Animator49 = 2,
    Animator50 = 3,
    Animator51 = 4,
    Animator52 = 5,
    Animator06 = 6,
    // clang-format off
    Animator07, Animator08, Animator09, Animator10, Animator11, Animator12, Animator13,
    Animator14, Animator15, Animator16, Animator17, Animator18, Animator19, Animator20,
    Animator21, Animator22, Animator23, Animator24, Animator25, Animator26, Animator27,
    Animator28, Animator29, Animator30, Animator31, Animator32, Animator33, Animator34,
    Animator35, Animator36, Animator37, Animator38, Animator39, Animator40, Animator41,
    Animator42, Animator43, Animator44, Animator45, Animator46, Animator47,
    // clang-format on
    Animator48 = 48,
    Animator888 = 49,
    Animator889 = 50,
    Animator890 = 51,
    Animator891 = 52,
    Animator892 = 53,
};

using TAnimateTypeDynArray = std::vector<AnimateType>;

namespace AnimateTypes {

constexpr int Count = 54;
// The automatic choice of a region preview draws from this range.
constexpr int FirstRandom = 6;
constexpr int LastRandom = 46;

// The text of the value ("Auto", "Animator01", "Animator49" ...); empty outside 0..53.
QString Name(int ordinal);
inline QString Name(AnimateType type) { return Name(static_cast<int>(type)); }
// The ordinal named by Name, or -1.
int FromName(const QString &name);
// The editor's name of the entry kind the value previews ("立即显示", "从左到右移入" ...);
// empty for Auto, for the border-only values and outside the range.
QString DisplayModeName(int ordinal);

} // namespace AnimateTypes
