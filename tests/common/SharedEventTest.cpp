#include "uSharedEvent.h"

#include <gtest/gtest.h>

#include <QThread>

#include <functional>
#include <memory>
#include <vector>

namespace {

void NoHandler(int) {}

} // namespace

// Every copy calls the one callable it was made from, state included, and the callable
// lives exactly as long as its last copy.
TEST(SharedEvent, CopiesShareOneCallableUntilTheLastGoes)
{
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    std::vector<int> seen;
    TSharedEvent<void(int)> first = [alive = std::move(alive), &seen, calls = 0](int value) mutable {
        seen.push_back(value * 10 + ++calls);
    };
    TSharedEvent<void(int)> second = first;
    TSharedEvent<void(int)> third;
    third = second;
    first(1);
    second(2);
    third(3);
    EXPECT_EQ(seen, (std::vector<int>{11, 22, 33})) << "one callable, one count of calls";
    EXPECT_TRUE(first.SharesWith(third));

    TSharedEvent<void(int)> moved = std::move(first);
    EXPECT_FALSE(first); // NOLINT(bugprone-use-after-move): a moved-from handler is empty
    second = nullptr;
    third = TSharedEvent<void(int)>();
    EXPECT_FALSE(watch.expired()) << "the moved-to copy still holds it";
    moved = nullptr;
    EXPECT_TRUE(watch.expired());
}

// Made from what std::function accepts, empty where std::function would be empty.
TEST(SharedEvent, EmptyWhereAStdFunctionWouldBe)
{
    struct TCase
    {
        const char *what;
        TSharedEvent<void(int)> handler;
        bool empty;
    };
    void (*nullPointer)(int) = nullptr;
    const TCase cases[] = {
        {"default", TSharedEvent<void(int)>(), true},
        {"nullptr", nullptr, true},
        {"null function pointer", nullPointer, true},
        {"empty std::function", std::function<void(int)>(), true},
        {"function", &NoHandler, false},
        {"filled std::function", std::function<void(int)>(&NoHandler), false},
        {"lambda", [](int) {}, false},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(!c.handler, c.empty) << c.what;
        if (c.empty)
            EXPECT_THROW(c.handler(1), std::bad_function_call) << c.what;
        else
            EXPECT_NO_THROW(c.handler(1)) << c.what;
    }
}

// Copies made and dropped on several threads at once free the callable once.
TEST(SharedEvent, CopiesOnSeveralThreadsFreeTheCallableOnce)
{
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    auto handler = std::make_unique<TSharedEvent<int()>>([alive = std::move(alive)] { return 7; });
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back(QThread::create([copy = *handler] {
            for (int i = 0; i < 20000; ++i) {
                TSharedEvent<int()> again = copy; // NOLINT(performance-unnecessary-copy-initialization): the copy's count is the test
                EXPECT_EQ(again(), 7);
            }
        }));
        threads.back()->start();
    }
    handler.reset();
    for (auto &thread : threads)
        thread->wait();
    threads.clear();
    EXPECT_TRUE(watch.expired());
}
