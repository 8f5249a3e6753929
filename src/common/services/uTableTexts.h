#pragma once

#include "uMessageText.h"

// What the table items tell the operator: their table files, the cell files imported into
// them and tables too large for their region.
namespace TableTexts {

inline constexpr TMessageText NotATableFile{"Comm.TableFileInvalid", u"“%s”不是表格文件，或者已损坏。"};
inline constexpr TMessageText TableUnreadable{"Comm.TableFileUnreadable", u"无法读取表格文件“%s”：%s"};
inline constexpr TMessageText TableUnsaved{"Comm.TableFileUnsaved", u"无法保存表格文件“%s”：%s"};
inline constexpr TMessageText CellFileUnreadable{"Comm.CellFileUnreadable", u"无法读取文件“%s”：%s"};
inline constexpr TMessageText TooLarge{"Comm.TableTooLarge", u"表格太大：%d × %d 像素，超出了区域和控制卡能容纳的范围。"};

inline constexpr const TMessageText *All[] = {&NotATableFile, &TableUnreadable, &TableUnsaved, &CellFileUnreadable,
                                              &TooLarge};

} // namespace TableTexts
