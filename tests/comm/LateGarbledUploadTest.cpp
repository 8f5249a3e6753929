// Whole uploads over a serial line to a card that answers every frame after the time-out
// and garbles some of its answers: the single send job and the group send's terminal
// worker must report success exactly when the card acknowledged every packet. A garbled
// answer is no answer: the good answer to an earlier send of the frame is still owed and
// must be waited for, not cut short by an extra send.
//
// Times are scaled so that no path depends on the scheduler: a card that works one frame at
// a time and answers each 1.25 time-outs after it took it answers the first send a quarter
// of a time-out after the re-send went out, and the re-send (when the first answer was
// garbled) half a time-out before the third send's wait ends.
#include "colony/uColonyPostBuilder.h"
#include "colony/uSendFileThread.h"
#include "config/uSystemConfigHandler.h"
#include "cluster/uColonyCardInfo.h"
#include "publish/uSendDataThread.h"
#include "uLedFactory.h"
#include "uMonitorInfo.h"
#include "uProgramInfo.h"

#include "VirtualCard.h"
#include "VirtualCardPty.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <functional>

// Names of this file stay apart from those of the files it is compiled with.
namespace LateGarbledUploadTests {

namespace late_garbled_upload_test {

// One time-out of one second; the card answers 1.25 time-outs late.
constexpr int kUnitMs = 1000;
constexpr int kDelaySeconds = 1;
constexpr int kLateMs = 1250;
// Only a guard against a hung worker: every wait below ends at the worker's own signal.
constexpr int kHungMs = 10 * 60 * 1000;

// What an upload reported, and the text it reported it with.
struct TUploadReport
{
    bool Succeeded = false;
    QString Text;
};

// Runs one upload to the screen's card over the serial line at portName.
using TUpload = std::function<TUploadReport(const QString &portName)>;

// A 64 x 16 screen with one program, on a serial line: query, screen parameters, display
// off, clear, two content files, save, display on.
class LateGarbledUploadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_config.Initialize();
        TSystemConfigHandler::SetGlobal(&m_config); // screen clones look their scan set up there
        TMonitorInfo &m = m_screen.MonitorInfo();
        m.SetName(QStringLiteral("大厅"));
        m.SetWidth(64);
        m.SetHeight(16);
        m.ControlCardInfo().SetModel(QStringLiteral("Dravin"));
        m.ControlCardInfo().SetStorageSize(1 << 20);
        m.SetScanSetIndex(0, m_config.ScanSets());
        TCommunicationParameter &c = m.CommunicationParameter();
        c.SetProtocolType(TProtocolType::SerialPort);
        c.SetDelay(kDelaySeconds);
        c.SerialPortParameter().SetBaudRate(115200);
        m_screen.Programs().Add(m_screen.NewProgram());
    }

    void TearDown() override { TSystemConfigHandler::SetGlobal(nullptr); }

    TScreenSnapshot Target(const QString &portName)
    {
        m_screen.MonitorInfo().CommunicationParameter().SerialPortParameter().SetPortName(portName);
        return TScreenSnapshot::Take(m_screen.MonitorInfo());
    }

    // The send job of the send dialog; its report is its log.
    TUploadReport SingleSend(const QString &portName)
    {
        Target(portName);
        TSendDataThread job(TSendJob::Take(m_screen, m_config));
        job.SetTimeoutUnitMs(kUnitMs);
        TUploadReport report;
        QEventLoop loop;
        QObject::connect(&job, &TSendDataThread::Log, &loop, [&](const QString &line) { report.Text += line + u'\n'; });
        QObject::connect(&job, &TSendDataThread::Ended, &loop, [&](bool failed) {
            report.Succeeded = !failed;
            loop.quit();
        });
        QTimer::singleShot(kHungMs, &loop, [&] {
            report.Text += QStringLiteral("the job never ended");
            loop.quit();
        });
        job.Start();
        loop.exec();
        return report;
    }

    // The group send's worker with the record the group send builds for one terminal,
    // pointed at the serial line; its report is the terminal's last status.
    TUploadReport GroupSend(const QString &portName)
    {
        std::unique_ptr<TLedFactory> clone = m_screen.Clone();
        TColonyCardInfo terminal;
        terminal.Id = QStringLiteral("13800000001");
        terminal.Model = QStringLiteral("Dravin");
        terminal.Capcity = 1 << 20;
        const TColonyPostBuilder::TBuilt built =
            TColonyPostBuilder::Build(TColonyPostBuilder::Take(*clone, terminal, {terminal.Id}, m_config));
        if (!built.Record)
            return {false, QStringLiteral("no record: ") + built.Error};
        built.Record->Screen.Target = Target(portName).Target;
        built.Record->Screen.Delay = kDelaySeconds;
        TSendFileThread worker(*built.Record);
        worker.SetTimeoutUnitMs(kUnitMs);
        int status = -1;
        QEventLoop loop;
        QObject::connect(&worker, &TSendFileThread::Status, &loop, [&](const QString &, int value) { status = value; });
        QObject::connect(&worker, &TSendFileThread::Ended, &loop, &QEventLoop::quit);
        QTimer::singleShot(kHungMs, &loop, &QEventLoop::quit);
        worker.Start();
        loop.exec();
        return {status == TSendFileThread::fsSuccess, QStringLiteral("terminal status %1").arg(status)};
    }

    // What the card holds after the upload went to a card that answers at once and well.
    QMap<QString, QByteArray> PromptCardFiles(const TUpload &upload)
    {
        VirtualCard card;
        card.SetCardInfoReply("PDravin,V3.0,D1048576,S12345,");
        VirtualCardPty line(card);
        EXPECT_TRUE(line.IsOpen());
        const TUploadReport report = upload(line.SlavePath());
        EXPECT_TRUE(report.Succeeded) << report.Text.toStdString();
        return card.Files();
    }

    // What a report of success says, and what a report of failure says of the file that failed.
    struct TReportTexts
    {
        QString Success;
        std::function<QString(const QString &file)> Failure;
    };
    void RunCases(const TUpload &upload, const TReportTexts &texts);

    TSystemConfigHandler m_config;
    TLedFactory m_screen;
};

struct TGarbleCase
{
    const char *what;
    std::function<void(VirtualCard &)> arrange;
    bool succeeds;
    const char *failedFile; // the file a failure names
};

void LateGarbledUploadTest::RunCases(const TUpload &upload, const TReportTexts &texts)
{
    const QMap<QString, QByteArray> expected = PromptCardFiles(upload);
    ASSERT_EQ(expected.size(), 3) << "screen parameters and two content files";
    const std::vector<TGarbleCase> cases = {
        // Every garbled answer falls on the first answer to a frame: the good one to its
        // re-send comes while the third send waits.
        {"late, every third answer garbled",
         [](VirtualCard &c) {
             c.SetReplyDelayMs(kLateMs);
             c.GarbleEveryNthReply(3);
         },
         true, nullptr},
        // Every garbled answer falls on one owed to a re-send, after the frame was acknowledged.
        {"late, every fourth answer garbled",
         [](VirtualCard &c) {
             c.SetReplyDelayMs(kLateMs);
             c.GarbleEveryNthReply(4);
         },
         true, nullptr},
        // The card takes every packet but acknowledges none of one file's.
        {"every answer to one content file garbled", [](VirtualCard &c) { c.GarbleRepliesToFile(QStringLiteral("s_p0.pcf")); },
         false, "s_p0.pcf"},
    };
    for (const TGarbleCase &c : cases) {
        SCOPED_TRACE(c.what);
        VirtualCard card;
        card.SetCardInfoReply("PDravin,V3.0,D1048576,S12345,");
        c.arrange(card);
        VirtualCardPty line(card);
        ASSERT_TRUE(line.IsOpen());
        const TUploadReport report = upload(line.SlavePath());
        EXPECT_EQ(report.Succeeded, c.succeeds) << report.Text.toStdString();
        if (report.Succeeded != c.succeeds)
            continue;
        const std::vector<VirtualCard::Request> requests = card.Requests();
        ASSERT_FALSE(requests.empty());
        if (c.succeeds) {
            EXPECT_EQ(card.Files(), expected) << "success told while the card lacks part of a file";
            EXPECT_EQ(requests.back().Payload, QByteArray("S1")) << "the display was left off";
            EXPECT_TRUE(report.Text.contains(texts.Success)) << report.Text.toStdString();
            continue;
        }
        EXPECT_EQ(requests.back().FileName, QString::fromLatin1(c.failedFile))
            << "the upload went on past a packet the card never acknowledged";
        EXPECT_TRUE(report.Text.contains(texts.Failure(QString::fromLatin1(c.failedFile)))) << report.Text.toStdString();
    }
}

TEST_F(LateGarbledUploadTest, TheSingleSendSucceedsExactlyWhenEveryPacketWasAcknowledged)
{
    // A failure's log names the reason and the file, and says the display stays off.
    RunCases([this](const QString &port) { return SingleSend(port); },
             {QStringLiteral("内容数据准备完毕，开始发送...\n发送成功。\n"), [](const QString &file) {
                  return QStringLiteral("(%1)。\n控制卡已清除原有内容并关闭显示，请重新发送。").arg(file);
              }});
}

TEST_F(LateGarbledUploadTest, TheGroupSendSucceedsExactlyWhenEveryPacketWasAcknowledged)
{
    // On failure the screen-parameter file went through, the content did not.
    const auto status = [](int value) { return QStringLiteral("terminal status %1").arg(value); };
    RunCases([this](const QString &port) { return GroupSend(port); },
             {status(TSendFileThread::fsSuccess), [&](const QString &) { return status(TSendFileThread::fsScreenParamFail); }});
}

} // namespace late_garbled_upload_test

} // namespace LateGarbledUploadTests
