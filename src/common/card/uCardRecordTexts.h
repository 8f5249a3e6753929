#pragma once

#include "uMessageText.h"

// What the checked narrowing of card-side record fields tells the operator.
namespace CardRecordTexts {

inline constexpr TMessageText FieldRange{"CardFile.RecordField", u"记录字段 %s 的值 %d 超出范围 %d..%d。"};
inline constexpr TMessageText NameTooLong{"CardFile.RecordName", u"名称“%s”有 %d 个字节，超过名称字段允许的 15 个字节。"};

inline constexpr const TMessageText *All[] = {&FieldRange, &NameTooLong};

} // namespace CardRecordTexts
