#pragma once

#include "uMessageText.h"

// What reading a picture tells the operator: the text drawn in place of a picture no reader
// takes (and named in the errors about it), and the refusal of one too large to hold.
namespace PictureTexts {

inline constexpr TMessageText Invalid{"Comm.InvalidPicture", u"无效图片"};
inline constexpr TMessageText TooLarge{"Comm.PictureTooLarge",
                                       u"图片“%s”太大：%d × %d 像素，%d 帧，超出了区域和控制卡能容纳的范围。"};

inline constexpr TMessageText TooLargeStill{"Comm.PictureTooLargeStill",
                                            u"图片“%s”太大：%d × %d 像素，超出了区域和控制卡能容纳的范围。"};

inline constexpr const TMessageText *All[] = {&Invalid, &TooLarge, &TooLargeStill};

} // namespace PictureTexts
