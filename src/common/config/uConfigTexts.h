#pragma once

#include "uMessageText.h"

// What the settings files tell the operator when they cannot be read or written, and the
// refusal of a scan set's name that cannot name a file. In the "Messages" section, group
// "Config".
namespace ConfigTexts {

inline constexpr TMessageText ScanSetName{"Config.ScanSetName", u"扫描方式名称无效：%s"};
inline constexpr TMessageText Unreadable{"Config.Unreadable", u"无法读取“%s”：%s"};
inline constexpr TMessageText Malformed{"Config.Malformed", u"“%s”不是有效的 XML 文件：%s"};
// The XML reader's own message (in its own words) and where it stopped.
inline constexpr TMessageText ParseError{"Config.ParseError", u"%s（第 %d 行第 %d 个字符）"};
inline constexpr TMessageText NoRoot{"Config.NoRoot", u"“%s”没有根元素。"};
inline constexpr TMessageText Unwritable{"Config.Unwritable", u"无法写入“%s”：%s"};

inline constexpr const TMessageText *All[] = {&ScanSetName, &Unreadable, &Malformed, &ParseError, &NoRoot, &Unwritable};

} // namespace ConfigTexts
