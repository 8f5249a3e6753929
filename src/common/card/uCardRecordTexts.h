#pragma once

#include "uMessageText.h"

// What the checked narrowing of card-side record fields tells the operator.
namespace CardRecordTexts {

inline constexpr TMessageText FieldRange{"CardFile.RecordField", u"记录字段 %s 的值 %d 超出范围 %d..%d。"};

} // namespace CardRecordTexts
