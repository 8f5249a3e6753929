/*
 * Maps an animation ordinal to its identifier and to its Chinese display name, and the identifier
 * back to the ordinal. The numbering rules sit in Name alone, and FromName searches through it, so
 * the two directions agree.
 */
#include "uAnimateType.h"

#include <array>

namespace {

// The display names by ordinal, 1..48; the border values 49..53 have none.
constexpr std::array<const char *, 49> DisplayNames = {
    "",
    "立即显示",
    "从左到右移入",
    "从右到左移入",
    "从上到下移入",
    "从下到上移入",
    "从左到右覆盖",
    "从右到左覆盖",
    "从上到下覆盖",
    "从下到上覆盖",
    "水平中心开幕",
    "垂直中心开门",
    "垂直左右闭幕",
    "水平上下闭幕",
    "水平右百叶",
    "水平左百叶",
    "垂直向下百叶",
    "垂直向上百叶",
    "闪烁",
    "从左到右刷字",
    "从右到左刷字",
    "从上到下刷字",
    "从下到上刷字",
    "左翻页",
    "右翻页",
    "扇形展开",
    "扇形合并",
    "顺时针展开",
    "逆时针展开",
    "水平穿插",
    "垂直穿插",
    "向下卷帘",
    "向右卷帘",
    "画格",
    "反白闪烁",
    "盒装展开(矩形展开)",
    "盒装收缩(矩形收缩)",
    "菱形展开",
    "菱形收缩",
    "十字展开",
    "十字收缩",
    "矩形左下边角覆盖",
    "矩形左上边角覆盖",
    "矩形右下边角覆盖",
    "矩形右上边角覆盖",
    "三角形左下边角覆盖",
    "三角形左上边角覆盖",
    "三角形右下边角覆盖",
    "三角形右上边角覆盖",
};

} // namespace

namespace AnimateTypes {

QString Name(int ordinal)
{
    if (ordinal < 0 || ordinal >= Count)
        return {};
    switch (ordinal) {
    case 0:
        return QStringLiteral("Auto");
    case 1:
        return QStringLiteral("Animator01");
    case 2:
    case 3:
    case 4:
    case 5:
        // The four moves took numbers 49..52 of their own when the border values came.
        return QStringLiteral("Animator%1").arg(47 + ordinal);
    default:
        break;
    }
    // Padded to two digits: 6 gives Animator06.
    if (ordinal <= 48)
        return QStringLiteral("Animator%1").arg(ordinal, 2, 10, QLatin1Char('0'));
    // Ordinals 2 to 5 already use the names 49 to 52, so the border values count from 888: 49
    // gives Animator888, 53 gives Animator892.
    return QStringLiteral("Animator%1").arg(888 + ordinal - 49);
}

// The match is exact and case-sensitive; "Animator02" gives -1, since ordinal 2 is named
// Animator49.
int FromName(const QString &name)
{
    for (int i = 0; i < Count; ++i) {
        if (Name(i) == name)
            return i;
    }
    return -1;
}

// The table's empty first slot keeps index and ordinal equal.
QString DisplayModeName(int ordinal)
{
    if (ordinal < 1 || ordinal >= static_cast<int>(DisplayNames.size()))
        return {};
    return QString::fromUtf8(DisplayNames[static_cast<std::size_t>(ordinal)]);
}

} // namespace AnimateTypes
