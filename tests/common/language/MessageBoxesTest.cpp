/*
 * Drives the message box routines without putting a window on screen. A TScopedAnswerer installs
 * an answerer for its scope; each box becomes a request that the answerer records and replies to,
 * so a test can check both the flags asked for and the answer returned. The installed answerer is
 * shared state that other threads see too, and scopes nest: the end of one brings back the
 * answerer before it.
 */
#include "language/uMessageBoxes.h"

#include <gtest/gtest.h>

#include <QThread>

namespace {

TEST(MessageBoxes, EachRoutineAsksForItsBoxAndGetsTheScriptedAnswer)
{
    // Answers are used up in call order. The three Show calls drop theirs, yet each still takes an
    // IDOK, which keeps IDYES lined up with AskYesNo.
    auto script = std::make_shared<TScriptedAnswerer>(std::vector<int>{IDOK, IDOK, IDOK, IDYES, IDCANCEL, IDNO});
    TScopedAnswerer scoped(script);
    QObject owner;
    const QString caption = QStringLiteral("提示");

    ShowWarning(&owner, QStringLiteral("w"), caption);
    ShowError(nullptr, QStringLiteral("e"), caption);
    ShowInformation(nullptr, QStringLiteral("i"), caption);
    EXPECT_EQ(AskYesNo(nullptr, QStringLiteral("q"), caption), IDYES);
    EXPECT_EQ(AskQuestion(nullptr, QStringLiteral("save?"), caption, true, true), IDCANCEL);
    EXPECT_EQ(AskQuestion(nullptr, QStringLiteral("q2"), caption, false, false), IDNO);

    const std::vector<TMessageBoxRequest> seen = script->Requests();
    // Stops the test here on a wrong count, as flags has six entries and seen[4] is read below.
    ASSERT_EQ(seen.size(), 6u);
    const uint32_t flags[] = {0x30, 0x10, 0x40, 0x124, 0x23, 0x124};
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i].Flags, flags[i]) << "box " << i;
    EXPECT_EQ(seen[0].Owner, &owner);
    EXPECT_EQ(seen[0].Text, QStringLiteral("w"));
    EXPECT_EQ(seen[4].Caption, caption);
}

TEST(MessageBoxes, UnscriptedBoxesAnswerTheirDefaultButton)
{
    struct DefaultCase
    {
        bool firstDefault, withCancel;
        uint32_t flags;
        int answer;
    };
    // Cancel changes the low digit from 4 to 3, and a default of No adds 0x100: (false, true)
    // gives 0x123 and answers IDNO.
    const DefaultCase cases[] = {
        {true, true, 0x23, IDYES},
        {false, true, 0x123, IDNO},
        {true, false, 0x24, IDYES},
        {false, false, 0x124, IDNO},
    };
    auto script = std::make_shared<TScriptedAnswerer>();
    TScopedAnswerer scoped(script);
    for (const DefaultCase &c : cases) {
        EXPECT_EQ(AskQuestion(nullptr, QString(), QString(), c.firstDefault, c.withCancel), c.answer);
        EXPECT_EQ(script->Requests().back().Flags, c.flags);
    }
    EXPECT_EQ(AskYesNo(nullptr, QString(), QString()), IDNO);
}

TEST(MessageBoxes, ScopedAnswererPutsThePreviousBackAndWorkersCanAsk)
{
    auto outer = std::make_shared<TScriptedAnswerer>();
    TScopedAnswerer outerScope(outer);
    {
        auto inner = std::make_shared<TScriptedAnswerer>(std::vector<int>{IDYES});
        TScopedAnswerer innerScope(inner);
        int answer = 0;
        QThread *worker = QThread::create([&] { answer = AskYesNo(nullptr, QStringLiteral("from worker"), QString()); });
        worker->start();
        // The worker writes answer by reference, so it must have finished before answer is read or
        // the thread object deleted.
        ASSERT_TRUE(worker->wait(5000));
        delete worker;
        EXPECT_EQ(answer, IDYES);
        EXPECT_EQ(inner->Requests().size(), 1u);
    }
    EXPECT_EQ(TMessageBoxes::Answerer(), outer);
    ShowWarning(nullptr, QString(), QString());
    EXPECT_EQ(outer->Requests().size(), 1u);
}

TEST(MessageBoxes, WithoutAnAnswererNothingBlocks)
{
    TScopedAnswerer none(nullptr);
    EXPECT_EQ(AskYesNo(nullptr, QStringLiteral("headless"), QString()), IDNO);
    EXPECT_EQ(AskQuestion(nullptr, QStringLiteral("headless"), QString(), true, true), IDYES);
}

} // namespace
