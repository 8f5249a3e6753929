#include "files/uCardFileBuffer.h"
#include "files/uCardFileBufferStore.h"
#include "uHeapPages.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

constexpr qsizetype Large = qsizetype{1} << 20;

// The bytes of a buffer of the size, filled with the byte, as a built file hands them out.
QByteArray Built(qsizetype size, char fill)
{
    TCardFileBuffer buffer(size);
    for (qsizetype i = 0; i < size; ++i)
        buffer.PutByte(static_cast<std::uint8_t>(fill));
    return buffer.Bytes();
}

// The next build of the same size takes the memory of the last once nobody holds its bytes,
// starts from zeros, and never writes into bytes still held (a member being sent); the
// give-back of free heap lets the kept arrays go.
TEST(CardFileBufferStore, ReusesOnlyWhatNobodyHolds)
{
    TCardFileBufferStore::Release();
    QByteArray held = Built(Large, 'a');
    const char *heldAt = held.constData();
    QByteArray second = Built(Large, 'b');
    EXPECT_NE(second.constData(), heldAt) << "the bytes still held were taken again";
    EXPECT_EQ(held, QByteArray(Large, 'a'));
    const char *secondAt = second.constData();
    second = QByteArray();

    {
        const TCardFileBuffer next(Large);
        EXPECT_EQ(next.Data(), secondAt) << "the memory of the last build was not reused";
        EXPECT_EQ(QByteArray(next.Data(), Large), QByteArray(Large, '\0')) << "a reused buffer does not start zeroed";
        EXPECT_EQ(held, QByteArray(Large, 'a'));
    }
    // A much smaller file leaves the large array to files of its size.
    EXPECT_NE(TCardFileBuffer(Large / 4).Data(), secondAt);
    EXPECT_EQ(TCardFileBuffer(Large).Data(), secondAt);
    EXPECT_GE(TCardFileBufferStore::KeptBytes(), Large);
    THeapPages::GiveBack();
    EXPECT_EQ(TCardFileBufferStore::KeptBytes(), 0);
    EXPECT_EQ(held, QByteArray(Large, 'a'));
}

} // namespace
