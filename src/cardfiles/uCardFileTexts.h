/*
 * Defines the operator-facing messages as compile-time constants, each pairing a dotted key with a
 * Chinese text whose %s and %d slots are filled in order from the list given to Text. Messages are
 * built in layers: a Field name fits the last slot of a place text such as RegionField, and that
 * result can be the first value of FieldRange, as the "what" of CheckedField. Changing the number,
 * type or order of slots therefore means changing the callers too. The array at the end is kept by
 * hand, so a new constant must also be added there.
 */
#pragma once

#include "uMessageText.h"

// What building card files tells the operator when it stops, and the names of the
// card-file fields those messages name. All in the "Messages" section, group "CardFile".
namespace CardFileTexts {

// Where a value belongs.
inline constexpr TMessageText RegionField{"CardFile.RegionField", u"区域“%s”的%s"};
// The program name comes first and the field name last. With "A" and the Speed name it reads
// 节目“A”的速度.
inline constexpr TMessageText ProgramField{"CardFile.ProgramField", u"节目“%s”的%s"};
// Both names are needed because regions are held per program, so a region name alone need not tell
// which program is meant.
inline constexpr TMessageText ProgramRegionField{"CardFile.ProgramRegionField", u"节目“%s”区域“%s”的%s"};
// Four slots: program, region, item number, field. The third is the only number, so "A", "B", 2
// and the Speed name read 节目“A”区域“B”第 2 项的速度.
inline constexpr TMessageText ItemField{"CardFile.ItemField", u"节目“%s”区域“%s”第 %d 项的%s"};
// The word for background is fixed in the text, so the caller supplies just the program name and
// the field.
inline constexpr TMessageText BackgroundField{"CardFile.BackgroundField", u"节目“%s”背景的%s"};
// For values that belong to the whole screen rather than to one program, such as its width or the
// number of programs.
inline constexpr TMessageText ScreenField{"CardFile.ScreenField", u"屏幕“%s”的%s"};
// An error of one program's or region's build, led by its name.
inline constexpr TMessageText ProgramName{"CardFile.ProgramName", u"节目“%s”"};
// A lead without a field, shaped for the first slot of NamedError when the error text already says
// what went wrong.
inline constexpr TMessageText RegionName{"CardFile.RegionName", u"区域“%s”"};
// Joins a lead and a finished error text. A lead of 节目“A” in front of a StayTooLong message adds
// the program, which that message does not name itself.
inline constexpr TMessageText NamedError{"CardFile.NamedError", u"%s：%s"};
// The last slot takes a complete reason, not a field name, unlike ItemField, which has the same
// first three slots.
inline constexpr TMessageText ItemFileError{"CardFile.ItemFileError", u"节目“%s”区域“%s”第 %d 项的文件：%s"};
// The second slot is the reason the effect was refused, so it expects a whole message such as a
// filled FieldRange.
inline constexpr TMessageText EffectDoesNotFit{"CardFile.EffectDoesNotFit", u"“%s”的动态效果放不进卡文件：%s"};

// Values the card file cannot hold.
inline constexpr TMessageText FieldRange{"CardFile.FieldRange", u"%s的值 %d 超出卡文件字段的范围 %d 到 %d。"};
// The stay is a %s because CheckedStayFifths passes it as formatted text that may have a fraction:
// 256 fifths shows as 51.2 seconds, against the limit 255 / 5 = 51.
inline constexpr TMessageText StayTooLong{"CardFile.StayTooLong",
                                          u"区域“%s”的停留时间 %s 秒超过卡能保存的最长停留时间 %d 秒。"};
// What a stay field says when a typed stay is longer than the card holds.
inline constexpr TMessageText StayLimit{"CardFile.StayLimit", u"停留时间最长 %d 秒：卡能保存的停留时间不超过 %d 秒。"};
// The value is a text slot, so the caller formats it first, and the message gives no limits,
// unlike FieldRange.
inline constexpr TMessageText TemperatureDelta{"CardFile.TemperatureDelta", u"温度修正值 %s 超出卡文件字段的范围。"};
// The first slot says which address is meant, for which IpAddress, SubnetMask and Gateway below
// are worded; the second quotes the rejected text.
inline constexpr TMessageText BadAddress{"CardFile.BadAddress", u"%s“%s”不是有效的 IPv4 地址。"};
// The 15 is written into the text. It follows from the 16-byte name field that ToName16 fills,
// whose last byte has to stay zero.
inline constexpr TMessageText NameTooLong{"CardFile.NameTooLong", u"文件名“%s”超过 15 个字符，卡无法识别。"};
// Slots in order: region, which part of the clock, the format text, the format's index. The Date,
// Week and Time names below fit the second one.
inline constexpr TMessageText ClockFormat{"CardFile.ClockFormat",
                                          u"区域“%s”的%s“%s”与格式序号 %d 不符：缺少变化的字符。"};

// Files and buffers.
inline constexpr TMessageText BufferTooLarge{"CardFile.BufferTooLarge",
                                             u"分配缓冲容量 %d 字节超过所允许最大缓冲长度 %d 字节。"};
// The upper bound is inclusive: with 10 readable bytes the text allows positions 0 to 10, where 10
// is the end.
inline constexpr TMessageText BufferPosition{"CardFile.BufferPosition",
                                             u"Fposition,读写位置应该大于等于零且小于等于其可读内容。"};
// Speaks of the capacity, while BufferPosition speaks of the readable content, so the two are not
// interchangeable.
inline constexpr TMessageText BufferRange{"CardFile.BufferRange", u"指定的相对位置或长度超出可用容量范围。"};
// The first slot names the kind of file, the second gives the length that was refused.
inline constexpr TMessageText BadFileLength{"CardFile.BadFileLength", u"%s 文件长度 %d 无效。"};
// The bytes written come before the length the header states. Swapped arguments would still format
// but would tell the operator the opposite.
inline constexpr TMessageText WrittenLength{"CardFile.WrittenLength", u"%s 文件写出 %d 字节，与文件头所说的 %d 字节不符。"};
// Reports a mismatch between records and images by file kind alone; the counts themselves are not
// shown.
inline constexpr TMessageText FileRecords{"CardFile.FileRecords", u"%s 文件的记录数与图像数不一致。"};
inline constexpr TMessageText PageRecords{"CardFile.PageRecords", u"区域“%s”的页面记录与页面数不一致。"};
inline constexpr TMessageText HandRecords{"CardFile.HandRecords", u"区域“%s”的指针记录与指针图像数不一致。"};
// Covers three counts that have to agree, elements, tracks and images, without saying which one
// differs.
inline constexpr TMessageText DynamicRecords{"CardFile.DynamicRecords", u"区域“%s”的动态元素、轨迹与图像数目不一致。"};

// Scan sets and the screen parameters a card reads back.
inline constexpr TMessageText ScanFileUnreadable{"CardFile.ScanFileUnreadable", u"无法读取扫描方式文件“%s”。"};
// The actual size precedes the expected one, an order that ReadBackShort, SefSize and SefShort
// share.
inline constexpr TMessageText ScanFileSize{"CardFile.ScanFileSize", u"扫描方式文件“%s”长 %d 字节，应为 %d 字节。"};
// Names the index that has no scan set. ScfSourceOf in the snapshot does not report such an index;
// it just leaves the scan set at its default.
inline constexpr TMessageText NoScanSet{"CardFile.NoScanSet", u"屏幕的扫描方式 %d 不存在，无法生成屏参文件。"};
inline constexpr TMessageText ReadBackShort{"CardFile.ReadBackShort", u"卡返回的屏参只有 %d 字节，应为 %d 字节。"};
inline constexpr TMessageText ReadBackColour{"CardFile.ReadBackColour", u"卡返回的屏参颜色值 %d 无效。"};
// Separate from ReadBackScanSet: here the card reports a user scan set and none has been loaded,
// while there the index is missing from the list.
inline constexpr TMessageText ReadBackUserScanSet{"CardFile.ReadBackUserScanSet",
                                                  u"卡使用用户扫描方式 %d，但没有载入用户扫描方式。"};
inline constexpr TMessageText ReadBackScanSet{"CardFile.ReadBackScanSet", u"卡返回的扫描方式序号 %d 不在扫描方式列表中。"};
inline constexpr TMessageText SefUnreadable{"CardFile.SefUnreadable", u"无法读取扫描参数文件“%s”。"};
// States a length that differs from the required one in either direction; SefShort is worded for
// too few bytes only.
inline constexpr TMessageText SefSize{"CardFile.SefSize", u"扫描参数文件长 %d 字节，应为 %d 字节。"};
inline constexpr TMessageText SefShort{"CardFile.SefShort", u"扫描参数文件只有 %d 字节，应为 %d 字节。"};
inline constexpr TMessageText SefHeader{"CardFile.SefHeader", u"扫描参数文件的文件头无效。"};
// The range 1 to 32 is literal text, not slots, so a change to the accepted range must be made
// here as well. SefModuleWidth has its 1 to 64 in the same way.
inline constexpr TMessageText SefRows{"CardFile.SefRows", u"每组数据带的行数 %d 超出 1 到 32。"};
// The wiring count comes first, then the row count it does not go with.
inline constexpr TMessageText SefWiring{"CardFile.SefWiring", u"走线数 %d 与行数 %d 不相容。"};
inline constexpr TMessageText SefModuleWidth{"CardFile.SefModuleWidth", u"模组宽度 %d 超出 1 到 64。"};
// Shows the sum as it is worked out, with the limit as the last slot: 60, 4, 40 and 2000 read (60
// + 4) x 40, which is 2560 and over 2000.
inline constexpr TMessageText SefRowDots{"CardFile.SefRowDots", u"每行点数 (%d + %d) x %d 超过 %d。"};

// The build itself.
inline constexpr TMessageText UnsupportedRegion{"CardFile.UnsupportedRegion", u"不支持的区域类型。"};
inline constexpr TMessageText NothingToBuild{"CardFile.NothingToBuild", u"没有内容可编译。"};
inline constexpr TMessageText NoProgramModel{"CardFile.NoProgramModel", u"节目二进制模型参数没有设置"};
// The variant of NoProgramModel for when the program's name is known.
inline constexpr TMessageText NoNamedProgramModel{"CardFile.NoNamedProgramModel", u"节目“%s”的二进制模型参数没有设置"};
inline constexpr TMessageText NoTextModel{"CardFile.NoTextModel", u"文本二进制模型参数没有设置"};
inline constexpr TMessageText NoTeleTextModel{"CardFile.NoTeleTextModel", u"图文二进制模型参数没有设置"};
inline constexpr TMessageText NoClockModel{"CardFile.NoClockModel", u"时钟二进制模型参数没有设置"};
inline constexpr TMessageText NoDialModel{"CardFile.NoDialModel", u"表盘二进制模型参数没有设置"};
inline constexpr TMessageText NoTimingModel{"CardFile.NoTimingModel", u"计时二进制模型参数没有设置"};
inline constexpr TMessageText NoTempretureModel{"CardFile.NoTempretureModel", u"温度二进制模型参数没有设置"};
inline constexpr TMessageText NoFlashTextModel{"CardFile.NoFlashTextModel", u"闪烁文字二进制模型参数没有设置"};

// The card-file fields, as the messages above name them.
namespace Field {
inline constexpr TMessageText PageCount{"CardFile.Field.PageCount", u"页数"};
inline constexpr TMessageText FrameCount{"CardFile.Field.FrameCount", u"帧数"};
inline constexpr TMessageText ElementCount{"CardFile.Field.ElementCount", u"元素数"};
inline constexpr TMessageText ImageCount{"CardFile.Field.ImageCount", u"图像数"};
inline constexpr TMessageText Speed{"CardFile.Field.Speed", u"速度"};
inline constexpr TMessageText AnimationSpeed{"CardFile.Field.AnimationSpeed", u"动画速度"};
inline constexpr TMessageText DisplayEffect{"CardFile.Field.DisplayEffect", u"显示特效"};
inline constexpr TMessageText DisplayMode{"CardFile.Field.DisplayMode", u"显示方式"};
// The name carries the factor because the number shown beside it is in fifths of a second: a stay
// of 10 seconds appears as 50.
inline constexpr TMessageText StayFifths{"CardFile.Field.StayFifths", u"停留时间 x 5"};
inline constexpr TMessageText ProgramCount{"CardFile.Field.ProgramCount", u"节目数"};
inline constexpr TMessageText RegionCount{"CardFile.Field.RegionCount", u"区域数"};
// Already says that the members are those of the content file, so the place text in front needs
// only to name the screen.
inline constexpr TMessageText MemberCount{"CardFile.Field.MemberCount", u"内容文件的成员数"};
inline constexpr TMessageText ScreenWidth{"CardFile.Field.ScreenWidth", u"屏幕宽度"};
inline constexpr TMessageText ScreenHeight{"CardFile.Field.ScreenHeight", u"屏幕高度"};
inline constexpr TMessageText DotFrequency{"CardFile.Field.DotFrequency", u"点频"};
inline constexpr TMessageText LineBlanking{"CardFile.Field.LineBlanking", u"行消隐"};
// The row count is one value of a scan set; ScanType and ScanSetIndex name two others, and their
// similar wording makes them easy to mix up.
inline constexpr TMessageText ScanRows{"CardFile.Field.ScanRows", u"扫描行数"};
inline constexpr TMessageText ScanType{"CardFile.Field.ScanType", u"扫描方式"};
inline constexpr TMessageText WindingDigit{"CardFile.Field.WindingDigit", u"折行方式"};
inline constexpr TMessageText InterlaceControl{"CardFile.Field.InterlaceControl", u"隔行控制"};
inline constexpr TMessageText DecodedMode{"CardFile.Field.DecodedMode", u"译码方式"};
inline constexpr TMessageText BitControl{"CardFile.Field.BitControl", u"控制位"};
inline constexpr TMessageText Port{"CardFile.Field.Port", u"端口"};
inline constexpr TMessageText ScanSetIndex{"CardFile.Field.ScanSetIndex", u"扫描方式序号"};
inline constexpr TMessageText IpAddress{"CardFile.Field.IpAddress", u"IP 地址"};
inline constexpr TMessageText SubnetMask{"CardFile.Field.SubnetMask", u"子网掩码"};
inline constexpr TMessageText Gateway{"CardFile.Field.Gateway", u"网关"};
inline constexpr TMessageText Brightness{"CardFile.Field.Brightness", u"亮度"};
inline constexpr TMessageText GlyphWidth{"CardFile.Field.GlyphWidth", u"字符宽度"};
inline constexpr TMessageText GlyphHeight{"CardFile.Field.GlyphHeight", u"字符高度"};
inline constexpr TMessageText DigitWidth{"CardFile.Field.DigitWidth", u"数字宽度"};
inline constexpr TMessageText DigitHeight{"CardFile.Field.DigitHeight", u"数字高度"};
inline constexpr TMessageText UnitWidth{"CardFile.Field.UnitWidth", u"单位宽度"};
// The size of the unit's image, kept apart from UnitWidth so that the message shows which of the
// two widths did not fit.
inline constexpr TMessageText UnitImageWidth{"CardFile.Field.UnitImageWidth", u"单位图像宽度"};
inline constexpr TMessageText UnitImageHeight{"CardFile.Field.UnitImageHeight", u"单位图像高度"};
// Hours, minutes and seconds of the offset have separate names, so a range error points to the one
// part that failed.
inline constexpr TMessageText OffsetHours{"CardFile.Field.OffsetHours", u"时差小时"};
inline constexpr TMessageText OffsetMinutes{"CardFile.Field.OffsetMinutes", u"时差分钟"};
inline constexpr TMessageText OffsetSeconds{"CardFile.Field.OffsetSeconds", u"时差秒"};
inline constexpr TMessageText Date{"CardFile.Field.Date", u"日期"};
inline constexpr TMessageText Week{"CardFile.Field.Week", u"星期"};
inline constexpr TMessageText Time{"CardFile.Field.Time", u"时间"};
} // namespace Field

// Every text above, for the checks of the language files.
inline constexpr const TMessageText *All[] = {
    &RegionField, &ProgramField, &ProgramRegionField, &ItemField, &BackgroundField, &ScreenField,
    &ProgramName, &RegionName, &NamedError, &ItemFileError, &EffectDoesNotFit,
    &FieldRange, &StayTooLong, &StayLimit, &TemperatureDelta, &BadAddress, &NameTooLong, &ClockFormat,
    &BufferTooLarge, &BufferPosition, &BufferRange, &BadFileLength, &WrittenLength, &FileRecords,
    &PageRecords, &HandRecords, &DynamicRecords,
    &ScanFileUnreadable, &ScanFileSize, &NoScanSet, &ReadBackShort, &ReadBackColour, &ReadBackUserScanSet,
    &ReadBackScanSet, &SefUnreadable, &SefSize, &SefShort, &SefHeader, &SefRows, &SefWiring,
    &SefModuleWidth, &SefRowDots,
    &UnsupportedRegion, &NothingToBuild, &NoProgramModel, &NoNamedProgramModel,
    &NoTextModel, &NoTeleTextModel, &NoClockModel, &NoDialModel, &NoTimingModel, &NoTempretureModel,
    &NoFlashTextModel,
    &Field::PageCount, &Field::FrameCount, &Field::ElementCount, &Field::ImageCount, &Field::Speed,
    &Field::AnimationSpeed, &Field::DisplayEffect, &Field::DisplayMode, &Field::StayFifths,
    &Field::ProgramCount, &Field::RegionCount, &Field::MemberCount, &Field::ScreenWidth,
    &Field::ScreenHeight, &Field::DotFrequency, &Field::LineBlanking, &Field::ScanRows, &Field::ScanType,
    &Field::WindingDigit, &Field::InterlaceControl, &Field::DecodedMode, &Field::BitControl, &Field::Port,
    &Field::ScanSetIndex, &Field::IpAddress, &Field::SubnetMask, &Field::Gateway, &Field::Brightness,
    &Field::GlyphWidth, &Field::GlyphHeight, &Field::DigitWidth, &Field::DigitHeight, &Field::UnitWidth,
    &Field::UnitImageWidth, &Field::UnitImageHeight, &Field::OffsetHours, &Field::OffsetMinutes,
    &Field::OffsetSeconds, &Field::Date, &Field::Week, &Field::Time};

} // namespace CardFileTexts
