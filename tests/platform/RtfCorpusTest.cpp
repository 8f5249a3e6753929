// The fuzzer's seed corpus and the RTF fixtures, through the same entry as the fuzzer.
#include "../fuzz/RtfFuzzEntry.h"

#include "TestDataPaths.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

TEST(RtfCorpus, EverySeedReadsWritesAndReadsBackTheSameText)
{
    const QString root = QStringLiteral(PAVIX_TEST_DATA_DIR "/rtf");
    QStringList files;
    for (const QString &folder : QStringList{root, root + QStringLiteral("/corpus")})
        for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
            files << info.filePath();
    ASSERT_GE(files.size(), 10);
    for (const QString &path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(RtfReaderFuzzOne(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                     static_cast<std::size_t>(bytes.size())))
            << path.toStdString();
    }
}
