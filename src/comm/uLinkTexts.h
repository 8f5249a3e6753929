/*
 * Defines the link's operator messages as compile-time constants, each pairing a key with its
 * Chinese text. Code that detects a failure calls Text on a constant, passing values for the %s
 * and %d places where there are any, and usually throws the result in an EProtocolError. The array
 * at the end gathers the constants so that they can be walked as a set.
 */
#pragma once

#include "uMessageText.h"

// What the card link tells the operator about a connection or an exchange that failed.
// In the "Messages" section, group "Link" (the GPRS login texts are older "Comm" keys).
namespace LinkTexts {

inline constexpr TMessageText SerialAlreadyOpen{"Link.SerialAlreadyOpen", u"串口“%s”已经打开。"};
inline constexpr TMessageText SerialOpenFailed{"Link.SerialOpenFailed", u"无法打开串口“%s”。"};
inline constexpr TMessageText SerialNotDevice{"Link.SerialNotDevice", u"“%s”不是串口设备。"};
// Has three places: the port, the group to join, and the same group again inside the usermod
// command.
inline constexpr TMessageText SerialNoPermission{
    "Link.SerialNoPermission",
    u"当前用户没有打开串口“%s”的权限。请将用户加入 %s 组（sudo usermod -aG %s 用户名），然后注销并重新登录。"};
// Has two places, the port and its owner. It is separate from the text above because joining a
// group does not help when only the owner has access.
inline constexpr TMessageText SerialOwnerOnly{
    "Link.SerialOwnerOnly",
    u"当前用户没有打开串口“%s”的权限：只有它的所有者 %s 能打开它，加入任何组都无济于事。请让管理员修改此设备的权限。"};
inline constexpr TMessageText SerialNotSet{"Link.SerialNotSet", u"没有指定串口。"};
// Raised while a UDP transport is being constructed, with the trimmed address as its value.
inline constexpr TMessageText BadCardAddress{"Link.BadCardAddress", u"控制卡地址“%s”不是有效的 IPv4 地址。"};
inline constexpr TMessageText GprsConnectError{"Comm.GprsConnectError", u"无法连接GPRS服务器！"};
inline constexpr TMessageText GprsValidateError{"Comm.GprsValidateError", u"GPRS验证的账号密码不正确！"};
// For a connection that was up and then lost, unlike GprsConnectError, where none could be made.
inline constexpr TMessageText GprsBroken{"Link.GprsBroken", u"与GPRS服务器的连接已断开。"};
inline constexpr TMessageText ReplyNotNumber{"Link.ReplyNotNumber", u"控制卡的应答不是数字。"};
inline constexpr TMessageText ReplyNotText{"Link.ReplyNotText", u"控制卡的应答（%d 字节）不是文本。"};
inline constexpr TMessageText ReplyBadItem{"Link.ReplyBadItem", u"控制卡应答中的“%s”无法读取。"};
inline constexpr TMessageText CardResultNumber{"Link.CardResultNumber", u"控制卡返回了未知的结果码 %d。"};
inline constexpr TMessageText VersionNotNumber{"Link.VersionNotNumber", u"控制卡报告的版本“%s”不是数字。"};
inline constexpr TMessageText FrameTooSmall{"Link.FrameTooSmall", u"帧长 %d 字节放不下文件数据。"};
// Raised when the encoded name exceeds the packet's name field, so a short-looking name of
// multi-byte characters can trigger it too.
inline constexpr TMessageText FileNameTooLong{"Link.FileNameTooLong", u"文件名“%s”太长，放不进控制卡的数据包。"};
inline constexpr TMessageText InvalidCommand{"Link.InvalidCommand", u"无效的命令号。"};
inline constexpr TMessageText NoScreen{"Link.NoScreen", u"命令 %d 没有指定屏幕。"};
inline constexpr TMessageText ScfNotStored{"Link.ScfNotStored", u"控制卡存储的屏参文件与发送的不一致。"};

// Kept by hand: a new constant must be added here as well, or code that walks the list will miss
// it.
inline constexpr const TMessageText *All[] = {
    &SerialAlreadyOpen, &SerialOpenFailed, &SerialNotDevice, &SerialNoPermission, &SerialOwnerOnly, &SerialNotSet, &BadCardAddress,
    &GprsConnectError, &GprsValidateError, &GprsBroken, &ReplyNotNumber, &ReplyNotText, &ReplyBadItem,
    &CardResultNumber, &VersionNotNumber, &FrameTooSmall, &FileNameTooLong, &InvalidCommand, &NoScreen, &ScfNotStored};

} // namespace LinkTexts
