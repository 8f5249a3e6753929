#include "uOfficeImport.h"

#include "office/convert/uLibreOfficeConverter.h"
#include "uOfficeJobs.h"
#include "office/uOfficeTexts.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>

namespace {

constexpr std::chrono::milliseconds DefaultTimeLimit{90'000};
// A converter that does not stop when told is left behind this long after its limit.
constexpr qint64 AbandonAfterMs = 10'000;
constexpr qint64 MaxCachedBytes = qint64(256) << 20;
constexpr double A4HeightPt = 842;

// One conversion on the conversion thread, and everyone who waits for it.
struct TTask
{
    explicit TTask(std::chrono::milliseconds limit) : Cancel(limit), LimitMs(limit.count()) {}

    std::mutex Lock;
    std::condition_variable Finished;
    bool Done = false;
    TOfficeCancel Cancel;
    qint64 LimitMs;
    QElapsedTimer Started; // valid once the conversion thread took it
    std::function<void(const TOfficeCancel &)> Work;

    void Finish()
    {
        {
            std::lock_guard guard(Lock);
            Done = true;
        }
        Finished.notify_all();
    }

    // Waits while the caller's own events keep running (an editor stays responsive, queued
    // work of a worker thread is served). False when the task had to be left behind.
    bool Wait()
    {
        const bool pump = QCoreApplication::instance() && QAbstractEventDispatcher::instance(QThread::currentThread());
        for (;;) {
            {
                std::unique_lock lock(Lock);
                if (Finished.wait_for(lock, std::chrono::milliseconds(pump ? 2 : 50), [this] { return Done; }))
                    return true;
                // The limit counts the conversion's own work only (not a wait for a turn at
                // a shared office program): its clock is the task's own.
                if (Started.isValid() && Cancel.OverdueMs() > AbandonAfterMs) {
                    Cancel.Cancel();
                    return false;
                }
            }
            if (pump)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
};

qint64 BytesOf(const TOfficePages &pages)
{
    qint64 bytes = 0;
    for (const QImage &page : pages.Pages)
        bytes += page.sizeInBytes();
    return bytes;
}

bool Keepable(const TOfficeResult &result)
{
    return result.Ok() || result.Status == TOfficeStatus::Failed || result.Status == TOfficeStatus::TimedOut;
}

} // namespace

class TOfficeImport::TImpl
{
public:
    TImpl() { m_pool.setMaxThreadCount(1); }
    ~TImpl()
    {
        {
            std::lock_guard guard(m_lock);
            for (const auto &task : m_running)
                task->Cancel.Cancel();
        }
        m_pool.waitForDone();
    }

    mutable std::mutex m_lock;
    std::shared_ptr<IOfficeConverter> m_converter;
    std::chrono::milliseconds m_limit = DefaultTimeLimit;
    QString m_workFolder;
    std::shared_ptr<TOfficeIntermediates> m_intermediates;

    // Pages by document and region size, most recently used first.
    struct TCached
    {
        QString Key;
        std::shared_ptr<const TOfficePages> Pages;
        qint64 Bytes = 0;
    };
    std::list<TCached> m_pages;
    qint64 m_pageBytes = 0;
    QHash<QString, std::shared_ptr<TTask>> m_inFlight;
    std::list<std::shared_ptr<TTask>> m_running;
    QThreadPool m_pool;

    std::shared_ptr<IOfficeConverter> ConverterLocked()
    {
        if (!m_converter)
            m_converter = std::make_shared<TLibreOfficeConverter>(QString(), m_workFolder);
        return m_converter;
    }

    std::shared_ptr<TOfficeIntermediates> IntermediatesLocked()
    {
        if (!m_intermediates)
            m_intermediates = std::make_shared<TOfficeIntermediates>(m_workFolder);
        return m_intermediates;
    }

    // What a conversion needs, taken under the lock so it outlives any change meanwhile.
    struct TSetup
    {
        std::shared_ptr<IOfficeConverter> Converter;
        std::shared_ptr<TOfficeIntermediates> Intermediates;
        QString WorkFolder;
        qint64 LimitMs = 0;
    };
    TSetup SetupLocked() { return {ConverterLocked(), IntermediatesLocked(), m_workFolder, m_limit.count()}; }
    TSetup Setup()
    {
        std::lock_guard guard(m_lock);
        return SetupLocked();
    }

    void ForgetLocked()
    {
        m_pages.clear();
        m_pageBytes = 0;
        m_intermediates.reset();
    }

    std::shared_ptr<const TOfficePages> FindPagesLocked(const QString &key)
    {
        for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
            if (it->Key == key) {
                m_pages.splice(m_pages.begin(), m_pages, it);
                return it->Pages;
            }
        return nullptr;
    }

    void KeepPagesLocked(const QString &key, std::shared_ptr<const TOfficePages> pages)
    {
        const qint64 bytes = BytesOf(*pages);
        m_pages.push_front({key, std::move(pages), bytes});
        m_pageBytes += bytes;
        while (m_pages.size() > 1 && m_pageBytes > MaxCachedBytes) {
            m_pageBytes -= m_pages.back().Bytes;
            m_pages.pop_back();
        }
    }

    // Runs Work on the conversion thread; the one task of a key serves every caller that
    // asks for the key while it runs.
    std::shared_ptr<TTask> Start(const QString &key, std::function<void(const TOfficeCancel &)> work)
    {
        std::lock_guard guard(m_lock);
        if (!key.isEmpty())
            if (auto running = m_inFlight.value(key))
                return running;
        auto task = std::make_shared<TTask>(m_limit);
        task->Work = std::move(work);
        if (!key.isEmpty())
            m_inFlight.insert(key, task);
        m_running.push_back(task);
        m_pool.start([this, task, key] {
            {
                std::lock_guard lock(task->Lock);
                task->Started.start();
            }
            // The limit counts from here, not from when the task was queued.
            task->Cancel.StartClock(std::chrono::milliseconds(task->LimitMs));
            task->Work(task->Cancel);
            // What the work holds (the converter among it) goes before anyone is told the
            // task ended, so nothing of it is released later on this thread.
            task->Work = nullptr;
            {
                std::lock_guard lock(m_lock);
                if (!key.isEmpty() && m_inFlight.value(key) == task)
                    m_inFlight.remove(key);
                m_running.remove(task);
            }
            task->Finish();
        });
        return task;
    }
};

TOfficeImport &TOfficeImport::Instance()
{
    static TOfficeImport instance;
    return instance;
}

TOfficeImport::TOfficeImport() : d(std::make_unique<TImpl>()) {}
TOfficeImport::~TOfficeImport() = default;

void TOfficeImport::SetConverter(std::shared_ptr<IOfficeConverter> converter)
{
    std::lock_guard guard(d->m_lock);
    d->m_converter = std::move(converter);
    d->ForgetLocked();
}

std::shared_ptr<IOfficeConverter> TOfficeImport::Converter() const
{
    std::lock_guard guard(d->m_lock);
    return d->ConverterLocked();
}

bool TOfficeImport::IsAvailable() const { return Converter()->IsAvailable(); }

QString TOfficeImport::UnavailableMessage()
{
    return OfficeTexts::NotInstalled.Text();
}

void TOfficeImport::SetTimeLimit(std::chrono::milliseconds limit)
{
    std::lock_guard guard(d->m_lock);
    d->m_limit = limit;
}

std::chrono::milliseconds TOfficeImport::TimeLimit() const
{
    std::lock_guard guard(d->m_lock);
    return d->m_limit;
}

void TOfficeImport::SetWorkFolder(const QString &folder)
{
    std::lock_guard guard(d->m_lock);
    d->m_workFolder = folder;
    d->m_converter.reset();
    d->ForgetLocked();
}

void TOfficeImport::ClearCache()
{
    std::lock_guard guard(d->m_lock);
    d->ForgetLocked();
}

TFlatOdfEditor::TPageGeometry TOfficeImport::WordPageFor(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    const qint64 w = width + width / 2;
    const qint64 h = w * height / width;
    return {static_cast<double>(static_cast<qint64>(double(w) * 0.75)), static_cast<double>(static_cast<qint64>(double(h) * 0.75))};
}

std::shared_ptr<const TOfficePages> TOfficeImport::Pages(const QString &fileName, int width, int height)
{
    const TOfficeSource source = TOfficeSource::Of(fileName);
    qint64 limitMs = TimeLimit().count();
    // Pages are kept with the result of their conversion; what went wrong is told in the
    // language of the moment it is asked for.
    auto answer = [&](const std::shared_ptr<const TOfficePages> &made) {
        if (made->Result.Ok())
            return made;
        auto pages = std::make_shared<TOfficePages>(*made);
        pages->Result = TOfficeJobs::Explain(made->Result, fileName, limitMs);
        return std::shared_ptr<const TOfficePages>(pages);
    };
    auto failure = [&](TOfficeStatus status, TOfficeReason reason) {
        auto pages = std::make_shared<TOfficePages>();
        pages->Result = TOfficeResult::Error(status, {}, reason);
        return answer(pages);
    };
    if (!source.Exists())
        return failure(TOfficeStatus::Failed, TOfficeReason::Missing);
    if (width <= 0 || height <= 0)
        return failure(TOfficeStatus::Failed, TOfficeReason::BadRegion);
    const QString key = source.Key() + QStringLiteral("\n%1x%2").arg(width).arg(height);
    {
        std::lock_guard guard(d->m_lock);
        if (auto cached = d->FindPagesLocked(key))
            return answer(cached);
    }
    const TImpl::TSetup setup = d->Setup();
    limitMs = setup.LimitMs;
    if (!setup.Converter->IsAvailable())
        return failure(TOfficeStatus::NotInstalled, TOfficeReason::Unknown);
    // Told in the language of the moment: a refused file is never kept.
    if (const TOfficeResult refused = TOfficeJobs::CheckKind(source.Path); !refused.Ok()) {
        auto pages = std::make_shared<TOfficePages>();
        pages->Result = refused;
        return pages;
    }
    auto result = std::make_shared<std::shared_ptr<const TOfficePages>>();
    TImpl *impl = d.get();
    const auto task = d->Start(key, [=](const TOfficeCancel &cancel) {
        TOfficeJobs jobs(*setup.Converter, *setup.Intermediates, setup.WorkFolder);
        auto pages = std::make_shared<TOfficePages>(jobs.MakePages(source, width, height, cancel));
        TOfficeJobs::Log(pages->Result, fileName);
        std::lock_guard guard(impl->m_lock);
        // Only what the converter in use now made is kept.
        if (Keepable(pages->Result) && impl->m_converter == setup.Converter
            && impl->m_intermediates == setup.Intermediates)
            impl->KeepPagesLocked(key, pages);
        *result = pages;
    });
    if (!task->Wait())
        return failure(TOfficeStatus::TimedOut, TOfficeReason::Unknown);
    std::lock_guard guard(d->m_lock);
    if (auto cached = d->FindPagesLocked(key))
        return answer(cached);
    // A caller that joined a running task finds the answer in the cache; the starter has it
    // in hand even when it was not kept.
    return *result ? answer(*result) : failure(TOfficeStatus::Cancelled, TOfficeReason::Unknown);
}

namespace {

// Runs one editor conversion (no sharing between callers) and waits for it.
template <class TWork>
TOfficeResult RunOnce(const QString &source, qint64 limitMs, const std::shared_ptr<IOfficeConverter> &converter,
                      const std::function<std::shared_ptr<TTask>(std::function<void(const TOfficeCancel &)>)> &start,
                      TWork work)
{
    const TOfficeSource document = TOfficeSource::Of(source);
    if (!document.Exists())
        return TOfficeJobs::Explain(TOfficeResult::Error(TOfficeStatus::Failed, {}, TOfficeReason::Missing), source, limitMs);
    if (!converter->IsAvailable())
        return TOfficeJobs::Explain(TOfficeResult::Error(TOfficeStatus::NotInstalled, {}), source, limitMs);
    if (const TOfficeResult refused = TOfficeJobs::CheckKind(document.Path); !refused.Ok())
        return refused;
    auto result = std::make_shared<TOfficeResult>(TOfficeResult::Error(TOfficeStatus::Cancelled, {}));
    const auto task = start([=](const TOfficeCancel &cancel) {
        *result = work(document, cancel);
        TOfficeJobs::Log(*result, source);
    });
    if (!task->Wait())
        return TOfficeJobs::Explain(TOfficeResult::Error(TOfficeStatus::TimedOut, {}), source, limitMs);
    return TOfficeJobs::Explain(*result, source, limitMs);
}

} // namespace

TOfficeResult TOfficeImport::ConvertExcelToText(const QString &source, const QString &target)
{
    QFile::remove(target);
    const TImpl::TSetup setup = d->Setup();
    return RunOnce(
        source, setup.LimitMs, setup.Converter,
        [this](auto work) { return d->Start({}, std::move(work)); },
        [setup, target](const TOfficeSource &document, const TOfficeCancel &cancel) {
            TOfficeJobs jobs(*setup.Converter, *setup.Intermediates, setup.WorkFolder);
            return jobs.MakeText(document, target, cancel);
        });
}

TOfficeResult TOfficeImport::ConvertWordToRtf(const QString &source, const QString &target, bool redTableBorders,
                                              int textWidth)
{
    const TImpl::TSetup setup = d->Setup();
    // The text of an RTF is shown at its own size (a pixel is three quarters of a point),
    // on a page as wide as the text: tables that size themselves by the page follow it
    // too. How high the page is plays no part in a flow of text.
    const TFlatOdfEditor::TPageGeometry page =
        textWidth > 0 ? TFlatOdfEditor::TPageGeometry{textWidth * 0.75, A4HeightPt} : TFlatOdfEditor::TPageGeometry{};
    return RunOnce(
        source, setup.LimitMs, setup.Converter,
        [this](auto work) { return d->Start({}, std::move(work)); },
        [setup, target, redTableBorders, page](const TOfficeSource &document, const TOfficeCancel &cancel) {
            TOfficeJobs jobs(*setup.Converter, *setup.Intermediates, setup.WorkFolder);
            return jobs.MakeRtf(document, target, redTableBorders, page, cancel);
        });
}
