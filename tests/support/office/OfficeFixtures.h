#pragma once

#include "office/convert/uLibreOfficeConverter.h"
#include "office/OfficeQueue.h"
#include "office/convert/uOfficeConverter.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

class TCountingConverter;
class TOfficeImport;

// Office documents for the tests are written by LibreOffice itself, from small HTML, flat
// ODF or CSV sources that the tests spell out.
namespace OfficeFixtures {

bool SofficeInstalled();

#define SKIP_WITHOUT_SOFFICE()                                                                              \
    do {                                                                                                    \
        if (!OfficeFixtures::SofficeInstalled())                                                            \
            GTEST_SKIP() << "LibreOffice (soffice) is not installed, so office import is NOT tested here; " \
                            "install libreoffice-writer-nogui and libreoffice-calc-nogui";                  \
    } while (false)

// Writes Source (named SourceName) into Folder and has LibreOffice convert it to Format;
// the converted file's path, empty on failure.
QString MakeWithOffice(const QString &folder, const QString &sourceName, const QByteArray &source,
                       const QString &format, const QString &inputFilter = {});

// HTML of Paragraphs numbered paragraphs, for Word documents of many pages.
QByteArray NumberedParagraphs(int paragraphs);

bool HasDarkPixels(const QImage &image);

} // namespace OfficeFixtures

// Every test gets the import with a fresh cache, its files in a folder of its own and
// LibreOffice behind a counter.
class TOfficeImportFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static TOfficeImport &Import();
    QString Path(const QString &name) const { return m_dir.filePath(name); }
    int Runs() const;
    // Writes Content to the file Name in the test's folder; its path.
    QString WriteFile(const QString &name, const QByteArray &content) const;

    QTemporaryDir m_dir;
    std::shared_ptr<TCountingConverter> m_counter;
};

// Passes every run to the real converter and counts them.
class TCountingConverter : public IOfficeConverter
{
public:
    explicit TCountingConverter(std::shared_ptr<IOfficeConverter> inner) : m_inner(std::move(inner)) {}
    bool IsAvailable() const override { return m_inner->IsAvailable(); }
    TOfficeResult Run(const TOfficeRun &run, const TOfficeCancel &cancel, QString &outputFile) override
    {
        ++Runs;
        return m_inner->Run(run, cancel, outputFile);
    }
    std::atomic<int> Runs{0};

private:
    std::shared_ptr<IOfficeConverter> m_inner;
};

// A converter that never finishes on its own: it waits until it is told to stop.
class THangingConverter : public IOfficeConverter
{
public:
    bool IsAvailable() const override { return true; }
    TOfficeResult Run(const TOfficeRun &, const TOfficeCancel &cancel, QString &) override;
    std::atomic<int> Runs{0};
};
