// LED pages must not depend on the display: a desktop that sets its own font DPI (high-DPI
// scaling off, QT_FONT_DPI) would otherwise lay the card's text out at another size than
// the board shows. The test runs itself again on a 192 DPI screen and compares the pages.
#include "RtfTestText.h"
#include "rtf/uRtfMaker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>

#include <vector>

namespace {

constexpr char OutFolderVariable[] = "PAVIX_LED_PAGES_OUT";

// A running line cut into screens and a document cut into pages, Chinese and Latin.
std::vector<TLedBitmap> Pages()
{
    const TColorFilterOptions fullColour = TColorFilterOptions::ForScreen(3, 0, 28);
    std::vector<TLedBitmap> pages;
    RtfMaker line(true, true);
    line.SetFilterOptions(fullColour);
    line.SetRtfText(RtfTestText::Lines({QStringLiteral("欢迎光临 Welcome 2024")}, 0, 36), 96, 0, 32);
    for (TLedBitmap &page : line.RenderLinePages(1))
        pages.push_back(std::move(page));
    RtfMaker document(false, true);
    document.SetFilterOptions(fullColour);
    document.SetRtfText(RtfTestText::Lines({QStringLiteral("第一行 first"), QStringLiteral("第二行 second"),
                                            QStringLiteral("第三行 third")},
                                           1, 24),
                        80, 0, 40);
    for (TLedBitmap &page : document.RenderPages(0, 0))
        pages.push_back(std::move(page));
    return pages;
}

QString PagePath(const QString &folder, size_t index) { return folder + QStringLiteral("/%1.png").arg(index); }

} // namespace

TEST(LedPages, AreTheSameOnAScreenOfAnyDpi)
{
    const QString out = qEnvironmentVariable(OutFolderVariable);
    if (!out.isEmpty()) {
        // The run on the 192 DPI screen: its pages, and the DPI it had, for the first run.
        const std::vector<TLedBitmap> pages = Pages();
        for (size_t i = 0; i < pages.size(); ++i)
            ASSERT_TRUE(pages[i].save(PagePath(out, i)));
        QFile dpi(out + QStringLiteral("/dpi"));
        ASSERT_TRUE(dpi.open(QIODevice::WriteOnly));
        dpi.write(QByteArray::number(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch())));
        return;
    }

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString config = folder.filePath(QStringLiteral("screen.json"));
    {
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080,
                      "logicalDpi": 192, "logicalBaseDpi": 96, "dpr": 1}]})");
    }
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0"));
    environment.insert(QString::fromLatin1(OutFolderVariable), folder.path());
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=LedPages.AreTheSameOnAScreenOfAnyDpi"), QStringLiteral("-platform"),
               QStringLiteral("offscreen:configfile=") + config});
    ASSERT_TRUE(run.waitForFinished(120000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAll().toStdString();
    QFile dpi(folder.filePath(QStringLiteral("dpi")));
    ASSERT_TRUE(dpi.open(QIODevice::ReadOnly));
    ASSERT_EQ(dpi.readAll(), QByteArray("192")) << "the second run did not get its 192 DPI screen";

    const std::vector<TLedBitmap> pages = Pages();
    ASSERT_GE(pages.size(), 4u);
    for (size_t i = 0; i < pages.size(); ++i) {
        const QImage there(PagePath(folder.path(), i));
        ASSERT_FALSE(there.isNull()) << "page " << i << " is missing";
        EXPECT_TRUE(there.convertToFormat(QImage::Format_ARGB32) == pages[i].convertToFormat(QImage::Format_ARGB32))
            << "page " << i << " differs";
    }
    EXPECT_FALSE(QFile::exists(PagePath(folder.path(), pages.size()))) << "the other run made more pages";
}
