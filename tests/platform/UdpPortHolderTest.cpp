// Which program holds a UDP port: a real socket of this process, and folders laid out as
// the process file system lays them out (socket tables, descriptor links, names).
#include "uUdpPortHolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <unistd.h>

namespace UdpPortHolderTest {

QString OwnName()
{
    // The kernel ends the name with a newline, hence the trimming, and cuts it to 15 characters.
    // The test therefore compares with this file and not with the program's file name.
    QFile comm(QStringLiteral("/proc/self/comm"));
    return comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll()).trimmed() : QString();
}

// A process folder tree: socket tables with the given lines, and processes with names and
// descriptor links.
class TFakeProc
{
public:
    // Holds only the path, so the QTemporaryDir has to outlive this object; its destructor removes
    // the tree.
    explicit TFakeProc(const QTemporaryDir &dir) : m_root(dir.path()) { QDir().mkpath(m_root + QStringLiteral("/net")); }

    QString Root() const { return m_root; }

    void Table(const char *name, const QStringList &lines) const
    {
        QFile file(m_root + QStringLiteral("/net/") + QLatin1String(name));
        // A failed ASSERT in a helper leaves only the helper, and the calling test carries on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The heading is written even when there are no lines, as the real tables have it too, so
        // a parser has to step over it.
        file.write("  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n");
        for (const QString &line : lines)
            file.write(line.toLatin1() + '\n');
    }

    // A process with descriptors linking to Targets; with no descriptor folder to list when
    // Hidden, as another user's process shows to us (a folder that cannot be listed).
    void Process(int pid, const char *name, const QStringList &targets, bool hidden = false) const
    {
        const QString folder = m_root + QLatin1Char('/') + QString::number(pid);
        QDir().mkpath(hidden ? folder : folder + QStringLiteral("/fd"));
        QFile comm(folder + QStringLiteral("/comm"));
        ASSERT_TRUE(comm.open(QIODevice::WriteOnly));
        comm.write(QByteArray(name) + '\n');
        int fd = 3;
        for (const QString &target : hidden ? QStringList() : targets) {
            // The links point nowhere: "socket:[4711]" is no file, just the text the kernel shows
            // for a socket. The target has to be read from the link itself, because opening the
            // link would fail.
            const QByteArray link = QFile::encodeName(folder + QStringLiteral("/fd/") + QString::number(fd++));
            ASSERT_EQ(::symlink(target.toLatin1().constData(), link.constData()), 0);
        }
    }

private:
    QString m_root;
};

// One line of /proc/net/udp for a socket bound to Address:Port with Inode.
QString UdpLine(const char *address, quint16 port, int inode)
{
    return QStringLiteral("  12: %1:%2 00000000:0000 07 00000000:00000000 00:00000000 00000000  1000        0 %3 2 "
                          "0000000000000000 0")
        .arg(QLatin1String(address))
        .arg(QString::number(port, 16).toUpper().rightJustified(4, QLatin1Char('0')))
        .arg(inode);
}

TEST(UdpPortHolder, ASocketOfThisProcessIsFoundWithItsNameAndNumber)
{
    QUdpSocket socket;
    // Port 0 lets the system pick a free one, so the test does not depend on a fixed port being
    // unused.
    ASSERT_TRUE(socket.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0, QAbstractSocket::DontShareAddress))
        << socket.errorString().toStdString();
    const auto holder = TUdpPortHolder::Find(socket.localPort());
    ASSERT_TRUE(holder.has_value()) << "port " << socket.localPort();
    EXPECT_EQ(holder->Pid, QCoreApplication::applicationPid());
    EXPECT_EQ(holder->Name, OwnName());
    socket.close();
    EXPECT_FALSE(TUdpPortHolder::Find(socket.localPort()).has_value()) << "a closed port has no holder";
}

TEST(UdpPortHolder, TablesAndDescriptorsOfTheProcessFileSystem)
{
    // Each case pairs socket tables with processes. In the first, port 5050 has inode 4711;
    // process 100 holds only socket 99 and process 230 holds 4711, so 230 is the answer.
    const struct
    {
        const char *Case;
        QStringList Udp, Udp6;
        // In the order of TFakeProc::Process: number, name, link targets, hidden.
        std::vector<std::tuple<int, const char *, QStringList, bool>> Processes;
        quint16 Port;
        qint64 Pid;
        // Null means that no holder is expected; Pid is not looked at then.
        const char *Name;
        // clang-format off
    } cases[] = {
        {"IPv4 socket of the second process",
         {UdpLine("0100007F", 5050, 4711)},
         {},
         {{100, "sleep", {QStringLiteral("/dev/null"), QStringLiteral("socket:[99]")}, false},
          {230, "nc", {QStringLiteral("pipe:[12]"), QStringLiteral("socket:[4711]")}, false}},
         5050,
         230,
         "nc"},
        {"IPv6 table only",
         {},
         {UdpLine("00000000000000000000000000000000", 6000, 55)},
         {{42, "dnsmasq", {QStringLiteral("socket:[55]")}, false}},
         6000,
         42,
         "dnsmasq"},
        {"another user's process: taken, but by whom is not told",
         {UdpLine("00000000", 5050, 808)},
         {},
         {{7, "systemd", {QStringLiteral("socket:[808]")}, true}},
         5050,
         0,
         nullptr},
        {"another port is listed", {UdpLine("00000000", 5051, 9)}, {}, {{8, "x", {QStringLiteral("socket:[9]")}, false}},
         5050, 0, nullptr},
        {"inode 0 is no socket", {UdpLine("00000000", 5050, 0)}, {}, {{9, "x", {QStringLiteral("socket:[0]")}, false}},
         5050, 0, nullptr},
    };
    // clang-format on
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        // A new folder for each case, or processes left from an earlier one could be found as
        // holders.
        QTemporaryDir dir;
        const TFakeProc proc(dir);
        // Both tables are written in each case, if only with their heading, so an expected miss
        // comes from the contents and not from a missing file.
        proc.Table("udp", c.Udp);
        proc.Table("udp6", c.Udp6);
        for (const auto &[pid, name, targets, hidden] : c.Processes)
            proc.Process(pid, name, targets, hidden);
        const auto holder = TUdpPortHolder::Find(c.Port, proc.Root());
        if (!c.Name) {
            // gtest evaluates the streamed part only when the check fails, which is when a holder
            // exists, so the dereference does not touch an empty optional.
            EXPECT_FALSE(holder.has_value()) << holder->Name.toStdString();
            continue;
        }
        // Stops the whole test, later cases included, since the lines below dereference the
        // holder.
        ASSERT_TRUE(holder.has_value());
        EXPECT_EQ(holder->Pid, c.Pid);
        EXPECT_EQ(holder->Name, QLatin1String(c.Name));
    }
}

TEST(UdpPortHolder, NoProcessFileSystemMeansNoHolder)
{
    QTemporaryDir dir;
    // Not even the root folder exists here, and the answer must still be an empty optional, the
    // same as for a port that nobody holds.
    EXPECT_FALSE(TUdpPortHolder::Find(5050, dir.path() + QStringLiteral("/missing")).has_value());
}

} // namespace UdpPortHolderTest
