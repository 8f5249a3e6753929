/*
 * Decides which frame codes are accepted: a fixed list of request codes, and the same list shifted
 * by ReplyOffset for replies.
 */
#include "frames/uProtocolCodes.h"

namespace ProtocolCodes {

bool IsAcceptedRequestCode(int code)
{
    switch (code) {
    // clang-format off
    case 0: case 1: case 2: case 3: case 4: case 5: case 7: case 9: case 10:
    case 20: case 21: case 50: case 51: case 52: case 54:
    case 80: case 81: case 82: case 83: case 84: case 85: case 86: case 87:
        // clang-format on
        return true;
    default:
        return false;
    }
}

bool IsAcceptedCode(int code)
{
    // 5051 is looked up as 51, while 5012 is refused because 12 is not listed.
    if (code >= ReplyOffset)
        return IsAcceptedRequestCode(code - ReplyOffset);
    return IsAcceptedRequestCode(code);
}

} // namespace ProtocolCodes
