#include "buffers/uKeptBlocks.h"
#include "buffers/uNoFillAllocator.h"
#include "uHeapPages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr std::size_t kLarge = TKeptBlocks::Smallest;

// Blocks another test left kept go back before a test counts.
class KeptBlocks : public ::testing::Test
{
protected:
    void SetUp() override { TKeptBlocks::Release(); }
    void TearDown() override { TKeptBlocks::Release(); }
};

TEST_F(KeptBlocks, KeptForTheSameSizeOnlyAndOutsideABuildOneAtATime)
{
    // No build: the last freed block waits alone for the next of its size.
    void *idle = TKeptBlocks::Take(kLarge);
    TKeptBlocks::Give(idle, kLarge);
    EXPECT_EQ(TKeptBlocks::KeptBytes(), kLarge) << "the last block freed outside a build was not kept";
    EXPECT_EQ(TKeptBlocks::Take(kLarge), idle) << "the block kept outside a build was not handed out again";
    EXPECT_EQ(TKeptBlocks::KeptBytes(), 0u);
    void *second = TKeptBlocks::Take(2 * kLarge);
    TKeptBlocks::Give(idle, kLarge);
    TKeptBlocks::Give(second, 2 * kLarge);
    EXPECT_EQ(TKeptBlocks::KeptBytes(), 2 * kLarge) << "outside a build more than the last block was kept";
    // An idle program hands its free memory back, the kept block with it.
    THeapPages::GiveBack();
    EXPECT_EQ(TKeptBlocks::KeptBytes(), 0u) << "the kept block outlived the give-back";

    std::optional<TKeptBlocks::TScope> build(std::in_place);
    void *large = TKeptBlocks::Take(2 * kLarge);
    TKeptBlocks::Give(large, 2 * kLarge);
    EXPECT_EQ(TKeptBlocks::KeptBytes(), 2 * kLarge);
    // Small blocks are the heap's business.
    TKeptBlocks::Give(TKeptBlocks::Take(kLarge - 1), kLarge - 1);
    EXPECT_EQ(TKeptBlocks::KeptBytes(), 2 * kLarge) << "a block below the smallest size was kept";
    // Another size gets a block of its own; the kept one waits for its size.
    void *other = TKeptBlocks::Take(3 * kLarge);
    EXPECT_NE(other, large);
    EXPECT_EQ(TKeptBlocks::KeptBytes(), 2 * kLarge);
    EXPECT_EQ(TKeptBlocks::Take(2 * kLarge), large) << "the kept block was not handed out again";
    EXPECT_EQ(TKeptBlocks::KeptBytes(), 0u);
    TKeptBlocks::Give(large, 2 * kLarge);
    TKeptBlocks::Give(other, 3 * kLarge);

    {
        // A build inside a build: the blocks stay until the outer one ends.
        const TKeptBlocks::TScope inner;
    }
    EXPECT_EQ(TKeptBlocks::KeptBytes(), 5 * kLarge) << "an inner build's end let the blocks go";
    // A window that waits beside the build hands its free memory back, not the build's.
    THeapPages::GiveBack();
    EXPECT_EQ(TKeptBlocks::KeptBytes(), 5 * kLarge) << "the give-back took the running build's blocks";
    build.reset();
    EXPECT_EQ(TKeptBlocks::KeptBytes(), 3 * kLarge) << "the build's end kept more or other than its last block";
    EXPECT_EQ(TKeptBlocks::Take(3 * kLarge), other) << "the build's last block was not kept for the next list";
    TKeptBlocks::Give(other, 3 * kLarge);
}

TEST_F(KeptBlocks, NeverMoreThanTheCapacityTheOldestGoFirst)
{
    const TKeptBlocks::TScope build;
    const std::size_t block = TKeptBlocks::Capacity / 3;
    std::vector<void *> blocks;
    blocks.reserve(4);
    for (int i = 0; i < 4; ++i)
        blocks.push_back(TKeptBlocks::Take(block + kLarge * std::size_t(i % 2)));
    for (int i = 0; i < 4; ++i)
        TKeptBlocks::Give(blocks[std::size_t(i)], block + kLarge * std::size_t(i % 2));
    EXPECT_LE(TKeptBlocks::KeptBytes(), TKeptBlocks::Capacity);
    // The first freed went to make room; the last two freed are kept.
    EXPECT_EQ(TKeptBlocks::Take(block + kLarge), blocks[3]);
    EXPECT_EQ(TKeptBlocks::Take(block), blocks[2]);
    TKeptBlocks::Give(blocks[3], block + kLarge);
    TKeptBlocks::Give(blocks[2], block);
    // A block above the capacity is never kept.
    TKeptBlocks::Give(TKeptBlocks::Take(TKeptBlocks::Capacity + 1), TKeptBlocks::Capacity + 1);
    EXPECT_LE(TKeptBlocks::KeptBytes(), TKeptBlocks::Capacity);
}

// Large blocks start on large-page boundaries, where the kernel can back them with large
// pages, and every byte of an odd size is theirs, with a build and without.
TEST_F(KeptBlocks, LargeBlocksStartOnLargePagesWhateverTheirSize)
{
    if (!TKeptBlocks::OnLargePages())
        GTEST_SKIP() << "the kernel has no large pages; large blocks come from the heap";
    constexpr std::uintptr_t largePage = std::uintptr_t{2} << 20;
    for (bool inBuild : {false, true}) {
        std::optional<TKeptBlocks::TScope> build;
        if (inBuild)
            build.emplace();
        for (std::size_t bytes : {kLarge, kLarge + 1, 3 * kLarge - 7, std::size_t{12582912 + 4096}}) {
            auto *block = static_cast<unsigned char *>(TKeptBlocks::Take(bytes));
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % largePage, 0u) << bytes << " bytes";
            block[0] = 1;
            block[bytes - 1] = 2;
            EXPECT_EQ(block[0] + block[bytes - 1], 3);
            TKeptBlocks::Give(block, bytes);
        }
    }
    EXPECT_LE(TKeptBlocks::KeptBytes(), std::size_t{12582912 + 4096}) << "more than the last block outlived the build";
}

TEST_F(KeptBlocks, WordListsOfABuildReuseTheFreedOnesWithTheirOwnValues)
{
    using TWords = std::vector<std::uint16_t, TNoFillAllocator<std::uint16_t>>;
    const TKeptBlocks::TScope build;
    const std::size_t count = kLarge; // two megabytes of words
    const std::uint16_t *first = nullptr;
    {
        TWords words(count, 0x1234);
        first = words.data();
    }
    // Values given explicitly are stored in the reused block as in any.
    TWords again(count, 0xBEEF);
    EXPECT_EQ(again.data(), first) << "the freed list's memory was not reused";
    EXPECT_EQ(again.front(), 0xBEEF);
    EXPECT_EQ(again.back(), 0xBEEF);
    const TWords copy = again;
    EXPECT_EQ(copy, again);
}

} // namespace
