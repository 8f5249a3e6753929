#pragma once

#include "uMessageText.h"
#include "uProtocolResult.h"

#include <QString>

// The texts of the result codes: the language text "Comm." + the code's name in the
// common "Messages" section, in the order of the codes.
namespace ResultCodeTexts {

inline constexpr TMessageText Success{"Comm.Success", u"操作成功"};
inline constexpr TMessageText Fail{"Comm.Fail", u"控制卡拒绝了请求或应答有误"};
inline constexpr TMessageText UnauthorizedAccessReplyPacket{"Comm.UnauthorizedAccessReplyPacket",
                                                            u"控制卡没有应答，请检查连接线、通讯地址和端口"};
inline constexpr TMessageText OpenPortFail{"Comm.OpenPortFail", u"无法打开通讯端口"};
inline constexpr TMessageText CancelSending{"Comm.CancelSending", u"发送已取消"};
inline constexpr TMessageText CreateFail{"Comm.CreateFail", u"无法建立通讯"};
inline constexpr TMessageText SocketError{"Comm.SocketError", u"网络连接错误"};
inline constexpr TMessageText ColonyNotExists{"Comm.ColonyNotExists", u"集群不存在"};
inline constexpr TMessageText ColonyOffline{"Comm.ColonyOffline", u"集群不在线"};
inline constexpr TMessageText ColonyBusy{"Comm.ColonyBusy", u"集群忙"};
inline constexpr TMessageText Unknown{"Comm.UnknownResult", u"未知错误"};

inline constexpr const TMessageText *All[] = {&Success, &Fail, &UnauthorizedAccessReplyPacket,
                                              &OpenPortFail, &CancelSending, &CreateFail,
                                              &SocketError, &ColonyNotExists, &ColonyOffline,
                                              &ColonyBusy, &Unknown};

} // namespace ResultCodeTexts

// The text shown for a result code, in the chosen language.
QString ResultCodeText(ResultCodeType code);

// Why an exchange failed, for the user: its own message when it has one, else the text of
// its result code, so a failure never goes without a reason.
QString FailureReason(const TProtocolResult &result);
