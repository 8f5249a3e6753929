/*
 * Makes office documents for tests by running LibreOffice on small sources, and prepares the
 * shared importer for a test. MakeWithOffice first looks for a kept copy under the system's
 * temporary folder; on a miss it converts the source and keeps the outcome for later processes.
 * TOfficeImportFixture gives the process-wide TOfficeImport a folder of its own and a counting
 * converter, and takes them away again afterwards. THangingConverter stands in for a conversion
 * that ends only when it is cancelled or out of time.
 */
#include "office/OfficeFixtures.h"

#include "office/OfficeQueue.h"
#include "office/uOfficeImport.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>

#include <cstdio>

namespace OfficeFixtures {

namespace {

TLibreOfficeConverter &FixtureConverter()
{
    // Built on first use and then shared by SofficeInstalled and MakeWithOffice for the rest of
    // the process.
    static TLibreOfficeConverter converter;
    return converter;
}

} // namespace

bool SofficeInstalled() { return FixtureConverter().IsAvailable(); }

// Documents made once are kept between test runs (each test runs in a process of its own),
// by what they were made from and with which LibreOffice.
QString KeptFixture(const QString &sourceName, const QByteArray &source, const QString &format,
                    const QString &inputFilter)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QFileInfo program(TOfficeQueue::RealProgram());
    // The newline after each part keeps neighbours apart, so "a", "bc" and "ab", "c" hash
    // differently. The program's path and modification time are included, so a replaced
    // LibreOffice leads to new documents.
    for (const QString &part : {sourceName, format, inputFilter, program.canonicalFilePath(),
                                QString::number(program.lastModified().toMSecsSinceEpoch())})
        hash.addData(QByteArray(part.toUtf8() + '\n'));
    hash.addData(source);
    const QString folder = QDir::tempPath() + QStringLiteral("/pavix-office-fixtures");
    QDir().mkpath(folder);
    // A format may name an export filter after a colon: "pdf:writer_pdf_Export" gives the suffix
    // "pdf", while the full text has already gone into the hash.
    return folder + QLatin1Char('/') + QString::fromLatin1(hash.result().toHex().left(32)) + QLatin1Char('.')
           + format.section(QLatin1Char(':'), 0, 0);
}

QString MakeWithOffice(const QString &folder, const QString &sourceName, const QByteArray &source,
                       const QString &format, const QString &inputFilter)
{
    const QString kept = KeptFixture(sourceName, source, format, inputFilter);
    QString result = QDir(folder).filePath(QFileInfo(sourceName).completeBaseName() + QLatin1Char('.')
                                           + format.section(QLatin1Char(':'), 0, 0));
    // Neither QFile::copy nor QFile::rename overwrites an existing file, so a leftover result
    // would make both fail.
    QFile::remove(result);
    // The size of a missing file is 0, so this one check skips both absent and empty copies.
    if (QFileInfo(kept).size() > 0 && QFile::copy(kept, result))
        return result;
    QTemporaryDir work(folder + QStringLiteral("/make-XXXXXX"));
    const QString input = work.filePath(sourceName);
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(source) != source.size())
        return {};
    // Closing flushes the buffered bytes, so the converter finds the whole source on disk.
    file.close();
    TOfficeCancel cancel(TOfficeQueue::TestTimeLimit);
    QString output;
    TOfficeRun run{input, work.path(), format, inputFilter};
    // The tests' own sources: made behind the network fence where there is one, and
    // still made where there is none.
    run.NeedsFence = false;
    if (!FixtureConverter().Run(run, cancel, output).Ok())
        return {};
    // Kept atomically: another test process may be making the same document.
    const QString partial = kept + QStringLiteral(".part") + QString::number(QCoreApplication::applicationPid());
    // The process id gives each process its own partial file, and the POSIX rename replaces an
    // existing copy in one step. A failure here is ignored: it costs only the kept copy, not the
    // result.
    if (QFile::copy(output, partial))
        ::rename(QFile::encodeName(partial).constData(), QFile::encodeName(kept).constData());
    return QFile::rename(output, result) ? result : QString();
}

QByteArray NumberedParagraphs(int paragraphs)
{
    QByteArray html = "<html><head><meta charset=\"utf-8\"></head><body>";
    for (int i = 1; i <= paragraphs; ++i)
        html += "<p style=\"font-size:12pt\">Paragraph " + QByteArray::number(i) + " 段落</p>";
    return html + "</body></html>";
}

// Stops at the first pixel with a grey value below 128. An empty image has no pixels to visit and
// gives false.
bool HasDarkPixels(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

} // namespace OfficeFixtures

TOfficeResult THangingConverter::Run(const TOfficeRun &, const TOfficeCancel &cancel, QString &)
{
    ++Runs;
    while (!cancel.ShouldStop())
        QThread::msleep(10);
    // A stop without a cancel is reported as the time limit having run out.
    return TOfficeResult::Error(cancel.Cancelled() ? TOfficeStatus::Cancelled : TOfficeStatus::TimedOut, {});
}

void TOfficeImportFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    Import().SetWorkFolder(m_dir.path());
    // The counter wraps the real converter, so conversions still take place and Runs can tell how
    // many there were.
    m_counter = std::make_shared<TCountingConverter>(std::make_shared<TLibreOfficeConverter>(QString(), m_dir.path()));
    Import().SetConverter(m_counter);
    Import().SetTimeLimit(TOfficeQueue::TestTimeLimit);
}

void TOfficeImportFixture::TearDown()
{
    // The importer outlives the test, so its settings are put back, including a time limit the
    // test may have changed; the next user would otherwise inherit this test's folder and
    // converter.
    Import().SetTimeLimit(TOfficeQueue::TestTimeLimit);
    Import().SetConverter(nullptr);
    Import().SetWorkFolder({});
}

TOfficeImport &TOfficeImportFixture::Import() { return TOfficeImport::Instance(); }

int TOfficeImportFixture::Runs() const { return m_counter->Runs; }

QString TOfficeImportFixture::WriteFile(const QString &name, const QByteArray &content) const
{
    QString path = Path(name);
    QFile file(path);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void. After
    // a failure the path is still returned and the test goes on, marked as failed.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size()) << path.toStdString();
    return path;
}
