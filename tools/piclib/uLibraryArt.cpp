/*
 * Ties each picture category to its caption, count, animation flag, subjects and drawing function.
 * LibraryArt builds the table on its first call and returns the same one afterwards. Row order
 * matters: PicturePath finds a category by its position.
 */
#include "uLibraryArt.h"

const std::array<TCategoryArt, 10> &LibraryArt()
{
    static const std::array<TCategoryArt, 10> art{{
        {u"奥运", 35, false, {"Olympic rings", "torch", "medal", "podium", "sport"}, DrawOlympics},
        {u"标识", 23, false, {"logo"}, DrawLogo},
        {u"箭头总汇", 33, false, {"arrow"}, DrawArrow},
        {u"静态标识", 77, false, {"traffic sign", "safety sign", "information sign"}, DrawSign},
        {u"星与旗帜", 20, false, {"star", "flag"}, DrawStarOrFlag},
        {u"特殊字符", 74, false, {"character"}, DrawCharacter},
        {u"符号", 167, false, {"symbol"}, DrawSymbol},
        {u"生活", 160, false, {"everyday object", "weather", "festival"}, DrawDailyLife},
        {u"标识动画", 77, true, {"animated logo", "animated sign"}, DrawAnimatedLogo},
        {u"表情", 105, true, {"face"}, DrawFace},
    }};
    return art;
}
