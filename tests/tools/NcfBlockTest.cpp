/*
 * Pins down the 188-byte network-settings block that NcfBlock builds and parses. One sample
 * settings record goes through Build, and the tests compare slices of the result with bytes
 * written out by hand, then send the block back through Parse. The remaining tests push the domain
 * field to its limits and damage the header, to fix which blocks Parse accepts.
 */
#include "uNcfBlock.h"

#include <gtest/gtest.h>

namespace {

// The addresses differ from one another, so two fields swapped in the block show up as a failed
// comparison.
TNcfSettings Sample()
{
    TNcfSettings s;
    s.Flags = TNcfSettings::ClusterMember | TNcfSettings::ServerByDomain | TNcfSettings::AutomaticDns;
    s.CardIp = {10, 20, 30, 40};
    s.Mask = {255, 255, 255, 0};
    s.Gateway = {10, 20, 30, 1};
    s.Mac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0xFE};
    s.CardPort = 5050;
    s.ServerIp = {10, 0, 0, 9};
    s.ServerPort = 6060;
    s.Domain = "led.example.com";
    s.Dns = {10, 0, 0, 53};
    return s;
}

TEST(NcfBlockTest, PlacesEveryFieldInTheBlock)
{
    const QByteArray block = NcfBlock::Build(Sample());
    ASSERT_EQ(block.size(), 188);
    // The size stands in the header as a little-endian number: 188 is 0xBC, so byte 4 is BC and
    // byte 5 is zero.
    EXPECT_EQ(block.left(10), QByteArray("NCF\x01\xBC\0\0\0\0\0", 10));
    EXPECT_EQ(block.mid(10, 2), QByteArray("\x00\xA8", 2)) << "flags 0xA800";
    EXPECT_EQ(block.mid(12, 6), QByteArray("\x0A\x14\x1E\x28\0\0", 6));
    EXPECT_EQ(block.mid(18, 4), QByteArray("\xFF\xFF\xFF\x00", 4));
    EXPECT_EQ(block.mid(24, 4), QByteArray("\x0A\x14\x1E\x01", 4));
    EXPECT_EQ(block.mid(30, 6), QByteArray("\x00\x1A\x2B\x3C\x4D\xFE", 6));
    // Ports are little-endian too: 5050 is 0x13BA and is stored as BA 13.
    EXPECT_EQ(block.mid(36, 2), QByteArray("\xBA\x13", 2)) << "port 5050";
    EXPECT_EQ(block.mid(38, 4), QByteArray("\x0A\x00\x00\x09", 4));
    EXPECT_EQ(block.mid(44, 2), QByteArray("\xAC\x17", 2));
    EXPECT_EQ(block.mid(46, 8), QByteArray(8, '\0'));
    EXPECT_EQ(block.mid(54, 16), QByteArray("led.example.com\0", 16));
    // The domain field runs from 54 to 181, 128 bytes. The name and its zero take 16 of them, and
    // the other 112 must be zero.
    EXPECT_EQ(block.mid(70, 112), QByteArray(112, '\0'));
    EXPECT_EQ(block.mid(182, 6), QByteArray("\x0A\x00\x00\x35\0\0", 6));
    EXPECT_EQ(NcfBlock::Parse(block), Sample());
}

TEST(NcfBlockTest, DomainFillsItsFieldWithOneZeroAtMost)
{
    TNcfSettings s = Sample();
    // The longest accepted name has 127 characters, which leaves one byte of the 128 for the zero.
    s.Domain = QByteArray(127, 'd');
    EXPECT_TRUE(NcfBlock::DomainProblem(QString::fromLatin1(s.Domain)).isEmpty());
    const QByteArray block = NcfBlock::Build(s);
    EXPECT_EQ(block.mid(54, 128), QByteArray(127, 'd') + '\0');
    EXPECT_EQ(block.mid(182, 4), QByteArray("\x0A\x00\x00\x35", 4)) << "the DNS address is not overwritten";
    EXPECT_FALSE(NcfBlock::DomainProblem(QString(128, QLatin1Char('d'))).isEmpty());
    EXPECT_FALSE(NcfBlock::DomainProblem(QStringLiteral("服务器.cn")).isEmpty());
    EXPECT_FALSE(NcfBlock::DomainProblem(QStringLiteral("a b.com")).isEmpty());
}

TEST(NcfBlockTest, ReadsOnlyWholeBlocksWithinTheirFields)
{
    QByteArray block = NcfBlock::Build(Sample());
    // A domain without its terminating zero is read to the end of its field.
    block.replace(54, 128, QByteArray(128, 'z'));
    const auto full = NcfBlock::Parse(block);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->Domain, QByteArray(128, 'z'));
    EXPECT_EQ(full->Dns, Sample().Dns);
    EXPECT_TRUE(NcfBlock::Parse(block + "trailing bytes"));
    EXPECT_FALSE(NcfBlock::Parse(block.left(187)));
    // Byte 4 is the low byte of the stored size, so BB claims 187 bytes. Replace works in place,
    // hence the copy.
    EXPECT_FALSE(NcfBlock::Parse(QByteArray(block).replace(4, 1, "\xBB")));
    EXPECT_FALSE(NcfBlock::Parse(QByteArray(block).replace(3, 1, "\x02")));
    EXPECT_FALSE(NcfBlock::Parse(QByteArray()));
}

} // namespace
