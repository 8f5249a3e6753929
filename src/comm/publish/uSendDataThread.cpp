/*
 * Carries out one send to a control card on a worker thread. TSendJob::Take gathers what the send
 * needs, Start gives Run to the worker, and Run calls SendScreen inside the worker's exchange.
 * SendScreen queries the card first, because the model and storage it reports are written into
 * m_job and steer the files built afterwards. A step that fails logs its reason and returns false,
 * which ends the job. The worker changes m_job and m_contentBuilt without a lock, so the owner
 * reads them after Wait.
 */
#include "uSendDataThread.h"

#include "files/uBinaryFilesManager.h"
#include "manager/uCardUpload.h"
#include "config/uCardModelInfo.h"
#include "language/uLanguageHandler.h"
#include "uLedFactory.h"
#include "uMonitorInfo.h"
#include "uProtocolError.h"
#include "content/uRCFBinaryFile.h"
#include "uResultCodeText.h"
#include "language/uTextFormatter.h"
#include "uLinkTexts.h"

#include <QLocale>

namespace SendTexts {

// Without a global language handler the built-in text is used, so a message can be logged in
// either case.
QString Text(const char *key, const char16_t *def)
{
    const QString fallback = QString::fromUtf16(def);
    const TLanguageHandler *language = TLanguageHandler::Global();
    return language ? language->GetMessage(QLatin1String(key), fallback) : fallback;
}

QString Format(const char *key, const char16_t *def, const QString &argument)
{
    // The pattern ends the sentence itself.
    QString inner = argument.trimmed();
    // Takes off a whole run of trailing stops, Chinese or Latin: "No reply.." becomes "No reply",
    // and the pattern's own stop is then the only one.
    while (inner.endsWith(QChar(0x3002)) || inner.endsWith(QLatin1Char('.')))
        inner.chop(1);
    return TTextFormatter::FormatOr(Text(key, def), QString::fromUtf16(def), {inner});
}

} // namespace SendTexts

namespace {

// The items of a card-query reply the send job decides on.
struct TCardAnswer
{
    QString Model;
    QString Version;
    std::optional<qint64> StorageSize;
};

// Items the reply leaves out stay empty or unset, and SendScreen then keeps the values it already
// has. If a field comes twice, the later item wins.
TCardAnswer ReadAnswer(const TProtocolResult &result)
{
    TCardAnswer answer;
    if (!result.CardReply)
        return answer;
    for (const TCardReplyItem &item : result.CardReply->items) {
        if (item.field == TCardReplyItem::Field::Model)
            answer.Model = item.text;
        else if (item.field == TCardReplyItem::Field::Version)
            answer.Version = item.text;
        else if (item.field == TCardReplyItem::Field::StorageSize)
            answer.StorageSize = item.number;
    }
    return answer;
}

// The card's version text read as a number; a text that is none stops the job.
double VersionNumber(const QString &text)
{
    bool ok = false;
    // The C locale reads "3.5" the same way on every system; a locale with a decimal comma would
    // not. Trimming allows for spaces around the number.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        throw EProtocolError(LinkTexts::VersionNotNumber.Text({text}));
    return value;
}

} // namespace

TSendJob TSendJob::Take(const TLedFactory &screen, const TSystemConfigHandler &config)
{
    TSendJob job;
    const TMonitorInfo &monitor = screen.MonitorInfo();
    job.Comm = TScreenSnapshot::Take(monitor);
    job.Files = TScreenFilesSource::Take(screen, config);
    // Model and storage size start from the screen's record and remain in force where the card's
    // answer is silent.
    job.CardModel = monitor.ControlCardInfo().Model();
    job.StorageSize = monitor.ControlCardInfo().StorageSize();
    return job;
}

TSendDataThread::TSendDataThread(TSendJob job, QObject *parent) : QObject(parent), m_job(std::move(job))
{
    // CardQueried crosses threads, and a queued connection can copy its argument only if the type
    // is known to Qt's meta-type system.
    qRegisterMetaType<TProtocolResult>();
}

// Run works on this object's members, so the worker has to end before any of them is destroyed.
TSendDataThread::~TSendDataThread() { m_worker.Stop(); }

void TSendDataThread::Start()
{
    m_worker.Start([this] { Run(); });
}

void TSendDataThread::Wait()
{
    m_worker.Wait();
}

void TSendDataThread::Run()
{
    // Starts as true, so an exchange that ends before SendScreen has returned counts as failed.
    bool failed = true;
    const std::optional<QString> failure =
        m_worker.Exchange([&](ProtocolManager &manager) { failed = !SendScreen(manager); });
    // Set when the exchange itself broke off. Without it, a false from SendScreen has already
    // logged its reason and nothing is added here.
    if (failure) {
        Q_EMIT Log(SendTexts::Format("Comm.SendDataFileFail", u"发送失败，错误原因：%s。", *failure));
        failed = true;
    }
    Q_EMIT NotBusy();
    Q_EMIT Ended(failed);
}

// The result is false in every case, so a step can log and leave with a single return statement. A
// result with a name gets it appended: "No reply" for member "a" is logged as "No reply (a)".
bool TSendDataThread::SendFailed(const TProtocolResult &result)
{
    QString reason = FailureReason(result);
    if (!result.Name.isEmpty())
        reason += QStringLiteral(" (%1)").arg(result.Name);
    Q_EMIT Log(SendTexts::Format("Comm.SendDataFileFail", u"发送失败，错误原因：%s。", reason));
    return false;
}

// An empty model falls back silently; a name missing from the table falls back with a log line
// that quotes it.
QString TSendDataThread::CardModelOf(const QString &reported)
{
    if (reported.isEmpty())
        return m_job.CardModel;
    // The table's spelling, as the screen's record will hold it.
    if (const std::optional<QString> known = KnownCardModel(reported))
        return *known;
    Q_EMIT Log(SendTexts::Text("Comm.UnknownCardModel", u"控制卡型号未知，显示屏的设置保持不变。")
               + QStringLiteral(" (%1)").arg(reported));
    return m_job.CardModel;
}

// Returns true only after the content has been sent; every false return has logged its reason
// before it.
bool TSendDataThread::SendScreen(ProtocolManager &manager)
{
    TScreenSnapshot &screen = m_job.Comm;
    // A reference, not a copy: the card model that step 3 writes into m_job.Files must be visible
    // to BuildScf and BuildSef through it.
    const TScreenFilesSource &files = m_job.Files;

    // 1: who answers.
    Q_EMIT Log(SendTexts::Text("Comm.ProtocolTestStart", u"正在连接控制卡，请稍候..."));
    const TProtocolResult query = manager.QueryCardInfo(screen);
    // Tested before success, so a reply that came with a failed result still reaches the
    // listeners.
    if (query.CardReply)
        Q_EMIT CardQueried(query);
    if (!query.Succeeded()) {
        Q_EMIT Log(SendTexts::Text("Comm.ProtocolFail", u"操作失败，请检查串口或网络是否正常。")
                   + QStringLiteral(" (%1)").arg(FailureReason(query)));
        return false;
    }
    const TCardAnswer answer = ReadAnswer(query);

    // 2: a user scan set needs a card of version 3 or later.
    if (files.UserScanSet && !answer.Version.isEmpty() && VersionNumber(answer.Version) < 3) {
        // With a user scan set, version 2.9 ends here and 3.0 goes on. A card that reported no
        // version is let through, and without a user scan set the version text is not even parsed.
        Q_EMIT Log(SendTexts::Text("Comm.ProtocolInvalidVersion", u"当前产品版本过低，不支持该扫描方式！"));
        return false;
    }

    // 3: the model that answered decides everything built from here on: the word form of
    // the matrices, the pixel-word order of the files and the storage.
    m_job.CardModel = CardModelOf(answer.Model);
    // The content carries its own copy of the model, which has to agree before the first file is
    // built.
    m_job.Files.Content.Context.Screen.CardModel = m_job.CardModel;
    if (answer.StorageSize)
        m_job.StorageSize = *answer.StorageSize;
    // If there is no global model table, the options are derived from a default-constructed entry.
    TCardModelInfo model;
    if (const TCardModelInfoHandler *models = TCardModelInfoHandler::Global())
        models->FindModel(m_job.CardModel, 1, 0, model);
    const TCardFileOptions options = BinaryFilesManager::ForUpload(model);

    // 4: screen parameters.
    Q_EMIT Log(SendTexts::Text("Comm.MakingMonitorFile", u"正在生成屏参文件..."));
    const QByteArray scf = files.BuildScf(options);
    Q_EMIT Log(SendTexts::Text("Comm.SendingMonitorFile", u"正在发送屏参文件..."));
    TCardUpload upload(manager, screen);
    TProtocolResult result = upload.SendScreenParameters(scf);
    if (!result.Succeeded())
        return SendFailed(result);

    // 5: the scan-parameter file of a user scan set.
    if (files.UserScanSet && !files.SefPath.isEmpty()) {
        // With an empty SefPath this step is skipped even for a user scan set, and the content
        // directly follows the screen parameters.
        const QByteArray sef = files.BuildSef(options);
        Q_EMIT Log(SendTexts::Text("Comm.SendingMonitorExFile", u"正在发送屏参扩展文件..."));
        result = upload.SendScanParameters(sef);
        if (!result.Succeeded())
            return SendFailed(result);
    }

    // 6: the content, against the card's storage.
    Q_EMIT Log(SendTexts::Text("Comm.MakingDataFile", u"正在生成内容数据..."));
    // Built on the job's own content rather than a copy, because the build assigns the card file
    // names that the owner later reads through Content().
    RCFBinaryFile container(m_job.Files.Content, options);
    // Set after the constructor, so a build that throws leaves it false, and before the size
    // check, so it is true even when the content turns out too large to send.
    m_contentBuilt = true;
    // Must come before SendContent, which clears the card: content that does not fit then leaves
    // the old content showing. A size equal to the storage passes; one byte more stops the job.
    if (container.GetContentSize() > m_job.StorageSize) {
        Q_EMIT Log(SendTexts::Text("Comm.DataFileOutofCapacity", u"发送失败，发送的内容大小超出卡得剩余容量。"));
        return false;
    }

    // 7: display off, clear, every member, save, display on.
    Q_EMIT Log(SendTexts::Text("Comm.SendingDataFile", u"内容数据准备完毕，开始发送..."));
    std::vector<TContentFile> members;
    for (const RCFBinaryFile::Member &member : container.Members())
        members.push_back({member.Name, member.Bytes});
    // Becomes true at the first progress call. The callback holds it by reference, so it may run
    // only while SendContent does.
    bool uploading = false;
    result = upload.SendContent(members, [this, &uploading](int packet, int count, qint64 remaining) {
        uploading = true;
        Q_EMIT Progress(packet, count, remaining);
    });
    if (!result.Succeeded()) {
        // The reason is logged first, then the warning about the dark display. A progress call or
        // a named result is taken as the sign that clearing had begun; a failure before both gets
        // no warning.
        SendFailed(result);
        // The card's old content is gone and its display stays off until a send succeeds.
        if (uploading || !result.Name.isEmpty())
            Q_EMIT Log(SendTexts::Text("Comm.DisplayLeftOff", u"控制卡已清除原有内容并关闭显示，请重新发送。"));
        return false;
    }
    Q_EMIT Log(SendTexts::Text("Comm.SendDataFileSuccess", u"发送成功。"));
    return true;
}
