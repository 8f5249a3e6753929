#include "services/uRecordingEditorServices.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// The notice of an added scan set has one sender in the program; the tests send it too.
struct TEditorServicesTestAccess
{
    static void SendScanSetAdded() { TEditorServices::SendScanSetAdded(); }
};

namespace {

void ProcessUntil(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

TEST(EditorServices, StatusCodesFromWorkersArriveQueuedOnTheInterfaceThread)
{
    TRecordingEditorServices editor;
    const int perThread = 50;
    QList<QThread *> workers;
    for (int t = 0; t < 4; ++t)
        workers.append(QThread::create([t]() {
            for (int i = 0; i < perThread; ++i)
                TEditorServices::PostStatusCode(t);
        }));
    for (QThread *w : workers)
        w->start();
    for (QThread *w : workers) {
        w->wait();
        delete w;
    }
    // Nothing is delivered behind the poster's back: only the event loop runs the editor.
    EXPECT_TRUE(editor.StatusCodes().isEmpty());
    ProcessUntil([&]() { return editor.StatusCodes().size() == qsizetype{4} * perThread; });
    const QList<int> codes = editor.StatusCodes();
    ASSERT_EQ(codes.size(), 4 * perThread);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(codes.count(t), perThread);
}

TEST(EditorServices, NoticesReachOnlyTheAttachedEditor)
{
    {
        TRecordingEditorServices editor;
        TEditorServices::PostStatusCode(3);
        TEditorServices::SendScanSetDeleted(2);
        TEditorServicesTestAccess::SendScanSetAdded();
        TEditorServices::NotifyProjectChanged(nullptr);
        EXPECT_EQ(editor.DeletedScanSets(), QList<int>({2}));
        EXPECT_EQ(editor.AddedScanSets(), 1);
        EXPECT_EQ(editor.ProjectChanges(), 1);
        // A worker's synchronous notice blocks until the interface thread ran it.
        QThread *worker = QThread::create([]() { TEditorServices::SendScanSetDeleted(5); });
        worker->start();
        ProcessUntil([&]() { return worker->isFinished(); });
        worker->wait();
        delete worker;
        EXPECT_EQ(editor.DeletedScanSets(), QList<int>({2, 5}));
        // A change reported off the interface thread reaches the editor on it, later.
        QThread *modeler = QThread::create([]() { TEditorServices::NotifyProjectChanged(nullptr); });
        modeler->start();
        modeler->wait();
        delete modeler;
        EXPECT_EQ(editor.ProjectChanges(), 1);
        ProcessUntil([&]() { return editor.ProjectChanges() == 2; });
        EXPECT_EQ(editor.ProjectChanges(), 2);
    }
    // Delivered after the editor detached, and sent with none attached: dropped, no crash.
    TEditorServices::PostStatusCode(4);
    TEditorServicesTestAccess::SendScanSetAdded();
    QCoreApplication::processEvents();
    EXPECT_EQ(TEditorServices::WarningOwner(), nullptr);
}

TEST(EditorServices, WarningOwnerIsTheAttachedWindow)
{
    QObject window;
    TRecordingEditorServices editor(&window);
    EXPECT_EQ(TEditorServices::WarningOwner(), &window);
}
