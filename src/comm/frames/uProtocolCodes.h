#pragma once

#include <cstdint>

// Command codes of the card frame; a reply carries the request's code plus ReplyOffset.
namespace ProtocolCodes {

constexpr std::uint16_t CmdScreenConfigFile = 0;
constexpr std::uint16_t CmdScreenConfigRead = 1;
constexpr std::uint16_t CmdContentFile = 4;
constexpr std::uint16_t CmdScanExtensionFile = 10;
constexpr std::uint16_t CmdNetworkConfigFile = 12;
constexpr std::uint16_t CmdNetworkConfigRead = 13;
constexpr std::uint16_t CmdClearContent = 20;
constexpr std::uint16_t CmdSaveContent = 21;
constexpr std::uint16_t CmdDisplaySet = 50;
constexpr std::uint16_t CmdDisplayQuery = 51;
constexpr std::uint16_t CmdSaveDisplayParams = 52;
constexpr std::uint16_t CmdCardQuery = 54;
constexpr std::uint16_t CmdScanPreview = 60;
constexpr std::uint16_t CmdColonyCardList = 82;
constexpr std::uint16_t CmdColonyLogin = 84;

constexpr int ReplyOffset = 5000;

// The request codes whose frames (and replies, + ReplyOffset) the program accepts.
bool IsAcceptedRequestCode(int code);
// A code the receiver accepts: an accepted request code or its reply code.
bool IsAcceptedCode(int code);
// The reply code that answers a request code.
constexpr int ReplyCodeFor(int requestCode) { return requestCode + ReplyOffset; }

} // namespace ProtocolCodes
