#pragma once

#include "uMessageText.h"

// The lines of what a project read left at its defaults, as the operator reads them after
// the open. Table and column names are the file's own and stay as they are. In the
// "Messages" section, group "Project" (the font size's text is an older key).
namespace ReadReportTexts {

// Where a problem is: a table, a row of it, a column of a row.
inline constexpr TMessageText TableProblem{"Project.TableProblem", u"%s：%s"};
inline constexpr TMessageText RowProblem{"Project.RowProblem", u"%s，ID %d：%s"};
inline constexpr TMessageText FieldProblem{"Project.FieldProblem", u"%s，ID %d，%s：%s"};

// The problems.
inline constexpr TMessageText NoRow{"Project.NoRow", u"%s：没有 ID 为 %d 的记录"};
inline constexpr TMessageText RowsOutOfOrder{"Project.RowsOutOfOrder", u"%s：记录 ID %d 排在 ID %d 之后，其后的记录没有读取"};
inline constexpr TMessageText NoScreenRow{"Project.NoScreenRow", u"没有屏幕 %d 的记录"};
inline constexpr TMessageText Empty{"Project.Empty", u"没有值"};
inline constexpr TMessageText OutOfRange{"Project.OutOfRange", u"%d 超出范围"};
inline constexpr TMessageText NotADateTime{"Project.NotADateTime", u"“%s”不是日期时间"};
inline constexpr TMessageText TooManyPixels{"Project.TooManyPixels", u"%d × %d 像素超出了任何控制卡能驱动的大小"};
inline constexpr TMessageText UnknownRegionKind{"Project.UnknownRegionKind", u"未知的区域类型 %d"};
inline constexpr TMessageText UnknownItemKind{"Project.UnknownItemKind", u"未知的条目类型 %d"};
inline constexpr TMessageText NoTransportKind{"Project.NoTransportKind", u"%d 不是一种通讯方式"};
inline constexpr TMessageText FontSizeReplaced{"Comm.FontSizeReplaced",
                                               u"区域“%s”存储的字号为 %d，无法显示，已改用 %d 号字。"};

inline constexpr const TMessageText *All[] = {&TableProblem, &RowProblem, &FieldProblem, &NoRow,
                                              &RowsOutOfOrder, &NoScreenRow, &Empty, &OutOfRange,
                                              &NotADateTime, &TooManyPixels, &UnknownRegionKind, &UnknownItemKind,
                                              &NoTransportKind, &FontSizeReplaced};

} // namespace ReadReportTexts
