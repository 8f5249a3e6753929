// The GPRS cluster dialog's content sends: the regular group send (each terminal its own
// screen, every record built before the first terminal is contacted) and the clone group
// send (one master screen adapted to each terminal in turn). Content is compiled off the
// interface thread; the uploads run one at a time on the upload worker.
#include "uDialogGprsColony.h"

#include "colony/uSendFileThread.h"
#include "uColonyManager.h"
#include "config/uSystemConfigHandler.h"
#include "language/uMessageBoxes.h"
#include "language/uTextFormatter.h"
#include "regions/uRegionInfo.h"
#include "uLedFactory.h"
#include "uProgramInfo.h"

#include <QComboBox>
#include <QFutureWatcher>
#include <QProgressBar>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Picture and document regions.
constexpr int kPictureKind = 1;

} // namespace

// A status without its own case reads as a screen parameter failure, so a new worker status has to
// be added here.
QString TDlgGprsColony::UploadStatusText(int status) const
{
    switch (status) {
    case TSendFileThread::fsSending: return Text(QStringLiteral("Messages.SendStatusSending"), QStringLiteral("发送中"));
    case TSendFileThread::fsSuccess: return Text(QStringLiteral("Messages.SendStatusSuccess"), QStringLiteral("成功"));
    case TSendFileThread::fsOffline: return Text(QStringLiteral("Messages.StatusOffline"), QStringLiteral("不在线"));
    case TSendFileThread::fsConnectFail:
        return Text(QStringLiteral("Messages.SendStatusConnectFail"), QStringLiteral("连接失败"));
    default: return Text(QStringLiteral("Messages.SendStatusScreenParamFail"), QStringLiteral("屏参失败"));
    }
}

// The delay set here, and the scan set and size that a clone send sets later, fall on a copy and
// leave the project's screen alone.
std::unique_ptr<TLedFactory> TDlgGprsColony::CloneScreen(const TLedFactory &screen) const
{
    std::unique_ptr<TLedFactory> clone = screen.Clone();
    clone->MonitorInfo().CommunicationParameter().SetDelay(TColonyPostBuilder::kClusterDelaySeconds);
    return clone;
}

// Each program may have no region, or one picture region that fills the inner rectangle exactly.
// With an inner area of 64 x 32 at 0,0, a region of 64 x 32 at 0,0 passes, while one of 63 x 32 or
// a second region fails. Empty programs, and a screen without programs, pass.
bool TDlgGprsColony::IsCloneable(TLedFactory &screen)
{
    for (const auto &program : screen.Programs().Items()) {
        const auto &regions = program->Regions().Items();
        if (regions.empty())
            continue;
        if (regions.size() > 1)
            return false;
        const TRegionInfo &region = *regions.front();
        const QRect inner = program->GetInnerRect();
        if (static_cast<int>(region.Kind()) != kPictureKind || region.GetX() != inner.left()
            || region.GetY() != inner.top() || region.GetWidth() != inner.width()
            || region.GetHeight() != inner.height())
            return false;
    }
    return true;
}

// Returns at once and runs the continuation later on the interface thread. The clones behind the
// sources have to stay in m_clones until then.
void TDlgGprsColony::BuildThen(std::vector<TColonyPostSource> sources,
                               std::function<void(std::vector<TColonyPostBuilder::TBuilt> &)> then)
{
    // Built on a pool thread (the card builders need no interface thread); every record
    // up to the first failure.
    auto results = std::make_shared<std::vector<TColonyPostBuilder::TBuilt>>();
    auto *watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [watcher, results, then = std::move(then)] {
        watcher->deleteLater();
        then(*results);
    });
    m_build = QtConcurrent::run([sources = std::move(sources), results] {
        for (const TColonyPostSource &source : sources) {
            results->push_back(TColonyPostBuilder::Build(source));
            // The list can be shorter than the sources, and only its last entry can be a failure.
            // If the third of five is too large, there are three results.
            if (results->back().Outcome != TColonyPostBuilder::TOutcome::Built)
                break;
        }
    });
    // Set after the connection is made, so that a build that ends quickly is still reported.
    watcher->setFuture(m_build);
}

// Shows the first failure and returns true, or returns false when all were built. It relies on ids
// having the order of the sources: a failure at index 2 is reported with ids.at(2).
bool TDlgGprsColony::ReportBuildFailure(const std::vector<TColonyPostBuilder::TBuilt> &built, const QStringList &ids)
{
    for (std::size_t i = 0; i < built.size(); ++i) {
        if (built[i].Outcome == TColonyPostBuilder::TOutcome::Built)
            continue;
        const QString id = i < static_cast<std::size_t>(ids.size()) ? ids.at(static_cast<qsizetype>(i)) : QString();
        if (built[i].Outcome == TColonyPostBuilder::TOutcome::OutOfCapacity) {
            const QString def = QStringLiteral("执行命令失败，名称为%s的屏幕生成的数据大小超出了卡容量大小。");
            ShowWarning(this,
                        TTextFormatter::FormatOr(Comm(QStringLiteral("Comm.ColonyCommandOutofCapacity"), def), def, {id}),
                        windowTitle());
        } else {
            ShowWarning(this, built[i].Error, windowTitle());
        }
        return true;
    }
    return false;
}

void TDlgGprsColony::RegularGroupSend()
{
    const QString nothing = Comm(QStringLiteral("Comm.PromptSelectColonyCommandItem"), QStringLiteral("请选择需要执行命令的条目。"));
    const QList<TLedFactory *> screens = m_screens.ByNames(GetCheckedScreenNames());
    if (screens.isEmpty()) {
        ShowWarning(this, nothing, windowTitle());
        return;
    }
    const TSystemConfigHandler *config = TSystemConfigHandler::Global();
    if (!config)
        return;
    std::vector<TColonyPostSource> sources;
    QStringList ids;
    for (TLedFactory *screen : screens) {
        const TColonyCardInfo *terminal = m_groups.FindCardByName(screen->MonitorInfo().Name());
        // A screen without a terminal is left out of the sources, ids and clones together, which
        // keeps their indexes in step.
        if (!terminal)
            continue;
        std::unique_ptr<TLedFactory> clone = CloneScreen(*screen);
        // The project keeps the terminal's id from now on (saved with it next time),
        // without counting as a change.
        screen->MonitorInfo().SetDeviceId(terminal->Id);
        sources.push_back(TColonyPostBuilder::Take(*clone, *terminal, {terminal->Id}, *config));
        ids << terminal->Id;
        // Moving the pointer does not move the screen, so the address of the clone given to Take
        // stays the same.
        m_clones.push_back(std::move(clone));
    }
    SetIdle(false);
    m_progressBar->setRange(0, static_cast<int>(sources.size()));
    m_progressBar->setValue(0);
    // If no source was collected, the build gives an empty list, no failure is found, and
    // UploadNextPost ends the send at once.
    BuildThen(std::move(sources), [this, ids](std::vector<TColonyPostBuilder::TBuilt> &built) {
        if (ReportBuildFailure(built, ids)) {
            EndUpload(); // nobody was contacted
            return;
        }
        UploadRegularPosts(built);
    });
}

// Called only after ReportBuildFailure found nothing, so each entry holds a finished record.
void TDlgGprsColony::UploadRegularPosts(std::vector<TColonyPostBuilder::TBuilt> &built)
{
    for (TColonyPostBuilder::TBuilt &record : built)
        m_posts.push_back(std::move(record.Record));
    m_postNext = 0;
    UploadNextPost();
}

// Starts one upload, whose end calls this method again. The records stay in m_posts until
// EndUpload, so the reference given to the worker holds for the whole upload.
void TDlgGprsColony::UploadNextPost()
{
    if (m_abortFlag || m_postNext >= m_posts.size()) {
        EndUpload();
        return;
    }
    const TColonyPostBinaryFilesInfo &post = *m_posts[m_postNext++];
    StartUploadWorker(post, [this] {
        if (!m_abortFlag)
            m_progressBar->setValue(m_progressBar->value() + 1);
        UploadNextPost();
    });
}

// Runs one worker and calls ended when it has finished, whether or not the upload succeeded. A
// failed connection only sets the flag here; the continuation then sees it and closes the send.
void TDlgGprsColony::StartUploadWorker(const TColonyPostBinaryFilesInfo &post, std::function<void()> ended)
{
    m_upload = std::make_unique<TSendFileThread>(post);
    m_upload->SetTimeoutUnitMs(m_timeoutUnitMs);
    connect(m_upload.get(), &TSendFileThread::Status, this,
            [this](const QString &id, int status) { SetRowOperationText(id, UploadStatusText(status)); });
    connect(m_upload.get(), &TSendFileThread::ConnectionFailed, this, [this] { m_abortFlag = true; });
    connect(m_upload.get(), &TSendFileThread::Ended, this, [this, ended = std::move(ended)]() mutable {
        // Taken into a local so that calling it does not depend on the connection, which goes with
        // the worker. The reset must come before the call, because the continuation may put the
        // next worker in m_upload.
        const std::function<void()> next = std::move(ended);
        m_upload.reset(); // its last report: the worker ends at once
        next();
    });
    m_upload->Start();
}

// Common end of both sends, after success, a failed build or a lost connection. The dialog becomes
// idle only once the records and clones of this send are gone, so the next send starts with empty
// lists.
void TDlgGprsColony::EndUpload()
{
    m_posts.clear();
    m_clones.clear();
    m_master = nullptr;
    SetIdle(true);
    if (m_abortFlag)
        ShowServerUnreachable();
}

void TDlgGprsColony::CloneGroupSend()
{
    const QString nothing = Comm(QStringLiteral("Comm.PromptSelectColonyCommandItem"), QStringLiteral("请选择需要执行命令的条目。"));
    // The lookup itself may be unset; that counts as having no master and gives the same warning.
    TLedFactory *master = m_screens.Find ? m_screens.Find(m_cmbCloneScreens->currentText()) : nullptr;
    if (GetCheckedScreenNames().isEmpty() || !master) {
        ShowWarning(this, nothing, windowTitle());
        return;
    }
    if (!IsCloneable(*master)) {
        ShowWarning(this,
                    Comm(QStringLiteral("Comm.PromptColonyCloneOnlyOneRegion"),
                         QStringLiteral("在子屏自适应主屏模式下，只能创建一个图文区域，而且区域大小必须为屏幕可用的最大尺寸。")),
                    windowTitle());
        return;
    }
    SetIdle(false);
    m_master = master;
    // The id list and its index are shared with the power, clock and query commands. This works
    // because a new command is refused until the dialog is idle.
    m_runIds = GetCheckedDeviceIds();
    m_runNext = 0;
    m_progressBar->setRange(0, static_cast<int>(m_runIds.size()));
    m_progressBar->setValue(0);
    CloneNextTerminal();
}

// Adapts, builds and uploads for one terminal, then is called again from the end of that upload. A
// later terminal is therefore not built until the earlier ones have been served.
void TDlgGprsColony::CloneNextTerminal()
{
    const TSystemConfigHandler *config = TSystemConfigHandler::Global();
    // Null stands both for the end of the list and for an id the groups do not hold; either one
    // ends the send.
    const TColonyCardInfo *terminal =
        m_runNext < m_runIds.size() ? m_groups.FindCardById(m_runIds.at(m_runNext)) : nullptr;
    if (m_abortFlag || !terminal || !config || !m_master) {
        EndUpload();
        return;
    }
    ++m_runNext;
    std::unique_ptr<TLedFactory> clone = CloneScreen(*m_master);
    TMonitorInfo &monitor = clone->MonitorInfo();
    // An index outside the configured list leaves the clone with the master's scan set.
    if (terminal->ScanSetIndex >= 0 && terminal->ScanSetIndex < config->ScanSetCount())
        monitor.SetScanSetIndex(terminal->ScanSetIndex);
    const bool otherSize = terminal->Width != monitor.Width() || terminal->Height != monitor.Height();
    // The master's own terminal keeps the master's size. For a master of 128 x 32 and another
    // terminal of 64 x 32 the widths differ, so the clone is set to 64 x 32 and its content
    // fitted.
    if (terminal->Id != m_master->MonitorInfo().DeviceId() && otherSize) {
        // A size that does not fit ends the whole send, but terminals earlier in the list have
        // already had their upload. The regular send differs: it builds everything before the
        // first contact.
        if (!TColonyManager::FitsCardModel(terminal->Model, terminal->Width, terminal->Height)) {
            const QString def = QStringLiteral("终端%s的屏幕尺寸无效。");
            ShowWarning(this,
                        TTextFormatter::FormatOr(Text(QStringLiteral("Messages.InvalidTerminalSize"), def), def,
                                                 {terminal->Id}),
                        windowTitle());
            EndUpload();
            return;
        }
        monitor.SetWidth(terminal->Width);
        monitor.SetHeight(terminal->Height);
        clone->FitToScreenSize();
    }
    std::vector<TColonyPostSource> sources;
    sources.push_back(TColonyPostBuilder::Take(*clone, *terminal, m_runIds, *config));
    m_clones.clear();
    m_clones.push_back(std::move(clone));
    // Copied because the handler runs after this method has returned.
    const QString id = terminal->Id;
    BuildThen(std::move(sources), [this, id](std::vector<TColonyPostBuilder::TBuilt> &built) {
        if (ReportBuildFailure(built, {id})) {
            EndUpload();
            return;
        }
        m_posts.clear();
        // One source gives exactly one result, and a failed one has already returned above, so
        // front() is a finished record.
        m_posts.push_back(std::move(built.front().Record));
        StartUploadWorker(*m_posts.front(), [this] {
            // The worker has been destroyed by the time this runs, so the record it was reading
            // can be dropped.
            m_posts.clear();
            m_clones.clear();
            if (!m_abortFlag)
                m_progressBar->setValue(m_progressBar->value() + 1);
            CloneNextTerminal();
        });
    });
}
