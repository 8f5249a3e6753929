#pragma once

#include "uMessageText.h"

// What making a dynamic text or background effect tells the operator when it cannot be
// made (in the "Messages" section, group "Effect").
namespace EffectTexts {

inline constexpr TMessageText NoTextArea{"Effect.NoTextArea",
                                         u"区域“%s”的文字区域没有大小（%d × %d 像素），动态文字无法生成：请减小边框或放大区域。"};
inline constexpr TMessageText TooManyElements{
    "Effect.TooManyElements", u"节目“%s”的动态背景 %s 在 %d × %d 像素的区域上需要 %d 个元素，超过了卡文件能容纳的 65535 个。"};
inline constexpr TMessageText MissingElement{"Effect.MissingElement", u"节目“%s”的动态背景 %s 没有生成第 %d 个元素。"};
inline constexpr TMessageText AreaTooSmall{"Effect.AreaTooSmall", u"节目“%s”的动态背景 %s 无法在 %d × %d 像素的区域上播放：%s。"};
inline constexpr TMessageText NeedsWidth{"Effect.NeedsWidth", u"区域至少要 %d 像素宽"};
inline constexpr TMessageText ArrowsTooClose{"Effect.ArrowsTooClose", u"区域太窄，两个箭头没有分开的余地"};
inline constexpr TMessageText NoTextStyle{"Effect.NoTextStyle", u"区域“%s”的动态文字样式 %d 不存在。"};
inline constexpr TMessageText TextStyleUnplayable{"Effect.TextStyleUnplayable", u"区域“%s”的动态文字样式 %s 没有可播放的效果（%s）。"};
inline constexpr TMessageText NoBackgroundStyle{"Effect.NoBackgroundStyle", u"节目“%s”的动态背景样式 %d 不存在。"};
inline constexpr TMessageText BackgroundStyleUnplayable{"Effect.BackgroundStyleUnplayable",
                                                        u"节目“%s”的动态背景样式 %s 没有可播放的效果（%s）。"};
inline constexpr TMessageText StepTooLong{"Effect.StepTooLong", u"动态效果 %s 的%s移动 %d 像素，超出了卡一步能移动的 -128 到 127 像素。"};
// The class registries' error (entry animations, dynamic effects, card-file matrices): a
// name no class is registered under.
inline constexpr TMessageText ClassNotFound{"Effect.ClassNotFound", u"Class %s not found"};
inline constexpr TMessageText Across{"Effect.Across", u"字符横向"};
inline constexpr TMessageText Down{"Effect.Down", u"字符纵向"};

inline constexpr const TMessageText *All[] = {&NoTextArea, &TooManyElements, &MissingElement, &AreaTooSmall,
                                              &NeedsWidth, &ArrowsTooClose, &NoTextStyle, &TextStyleUnplayable,
                                              &NoBackgroundStyle, &BackgroundStyleUnplayable, &StepTooLong, &ClassNotFound,
                                              &Across, &Down};

} // namespace EffectTexts
