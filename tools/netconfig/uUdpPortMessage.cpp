#include "uUdpPortMessage.h"

#include "language/uTextFormatter.h"
#include "uUdpPortHolder.h"

namespace {

// The tool speaks Chinese whole; the key names the text where it is used.
QString Formatted(const char *, const QString &builtIn, const QVariantList &args)
{
    return TTextFormatter::FormatOr(builtIn, builtIn, args);
}

} // namespace

QString TUdpPortMessage::Text(quint16 port, QAbstractSocket::SocketError error, const QString &reason,
                              const QString &procRoot)
{
    // The reason is Qt's, in the language its catalogue was loaded for.
    if (error != QAbstractSocket::AddressInUseError)
        return Formatted("Messages.UdpPortOpenFail", QStringLiteral("无法打开UDP端口%d: %s"), {port, reason});
    if (const auto holder = TUdpPortHolder::Find(port, procRoot))
        return Formatted("Messages.UdpPortHeldBy",
                         QStringLiteral("无法打开UDP端口%d：本机的另一个程序“%s”（进程号 %d）正在使用这个端口。"
                                        "请关闭该程序后再试。"),
                         {port, holder->Name, holder->Pid});
    return Formatted("Messages.UdpPortHeld",
                     QStringLiteral("无法打开UDP端口%d：本机的另一个程序正在使用这个端口。请关闭该程序后再试。"),
                     {port});
}
