// The seed corpora of the fuzz targets, through the same entries as the fuzzers: every
// seed must pass through its readers without an error escaping (the fuzz build runs them
// again under the address and undefined-behaviour checks).
#include "FuzzEntries.h"

#include "TestDataPaths.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

TEST(FuzzCorpus, EverySeedPassesThroughItsReaders)
{
    const struct
    {
        const char *Name;
        void (*Entry)(const std::uint8_t *, std::size_t);
    } targets[] = {
        {"zip", ZipFuzzOne},
        {"table_file", TableFileFuzzOne},
        {"picture", PictureFuzzOne},
        {"card_reply", CardReplyFuzzOne},
        {"scan_files", ScanFilesFuzzOne},
        {"network_file", NetworkFileFuzzOne},
        {"language_file", LanguageFileFuzzOne},
        {"colony_answer", ColonyAnswerFuzzOne},
        {"gprs_record", GprsRecordFuzzOne},
    };
    for (const auto &target : targets) {
        SCOPED_TRACE(target.Name);
        const QDir folder(QStringLiteral(PAVIX_FUZZ_DATA_DIR "/") + QLatin1String(target.Name));
        const QFileInfoList seeds = folder.entryInfoList(QDir::Files, QDir::Name);
        EXPECT_GE(seeds.size(), 3);
        for (const QFileInfo &seed : seeds) {
            QFile file(seed.filePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << seed.filePath().toStdString();
            const QByteArray bytes = file.readAll();
            EXPECT_NO_THROW(target.Entry(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                         static_cast<std::size_t>(bytes.size())))
                << seed.fileName().toStdString();
        }
    }
}
