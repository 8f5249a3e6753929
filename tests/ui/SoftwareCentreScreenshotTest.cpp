// The screenshot the software-centre entry ships: the main window, taken offscreen with a
// small project, in English as the entry's untranslated texts are. "cmake --build build
// -t screenshots" takes it again into data/screenshots.
#include "MainFormFixture.h"

#include "TestDataPaths.h"
#include "regions/uTextRegionInfo.h"

#include <QImage>
#include <QSet>

using namespace ui_fixture;

namespace screenshot_test {

const QSize kSize(1280, 720);
const QString kName = QStringLiteral("pavix-main.png");

// Different colours in the picture: a window that drew nothing, or only its background,
// has a handful.
int ColourCount(const QImage &picture)
{
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 3) {
        for (int x = 0; x < picture.width(); x += 3)
            colours.insert(picture.pixel(x, y));
    }
    return int(colours.size());
}

} // namespace screenshot_test

class SoftwareCentreScreenshot : public MainFormTest
{
protected:
    TMainForm &OpenSample()
    {
        WriteBytes(AppPaths::LanguageFolder() + QStringLiteral("/Languages.ini"),
                   QByteArrayLiteral("[Selected]\nIndex=3\n"));
        const QString file = ProjectPath(QStringLiteral("shop front.qdp"));
        WriteProject(file, {{{{0, 2, 3}, {5}}, {{4, 6}}}, QStringLiteral("Dravin"), 256, 64});
        SetLastProject(file);
        return Form();
    }

    // Where the picture goes: $PAVIX_SCREENSHOTS when set (the screenshots target sets
    // data/screenshots), else the temporary home.
    QString Target() const
    {
        const QByteArray folder = qgetenv("PAVIX_SCREENSHOTS");
        return (folder.isEmpty() ? m_home.path() : QString::fromLocal8Bit(folder)) + QLatin1Char('/')
            + screenshot_test::kName;
    }
};

TEST_F(SoftwareCentreScreenshot, TheMainWindowWithAProjectIsTakenAtTheShippedSize)
{
    TMainForm &form = OpenSample();
    form.resize(screenshot_test::kSize);
    TProgramInfo &program = *form.Screens()[0]->Programs()[0];
    auto &text = static_cast<TTextRegionInfo &>(*program.Regions()[0]);
    text.BaseInfo().SetWidth(128);
    text.SetRtf(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 SimSun;}}{\\colortbl;\\red255\\green0\\blue0;}"
                               "\\cf1\\f0\\fs24 Welcome \\u27426?\\u36814?}"));
    text.UpdateContent();
    program.Regions()[1]->BaseInfo().SetX(136);
    program.Regions()[2]->BaseInfo().SetX(200);
    Tree().expandAll();
    ClickNode(Node(0, 0, 0));
    ui_wait::Settle();

    const QImage picture = form.grab().toImage();
    ASSERT_EQ(picture.size(), screenshot_test::kSize) << "the window did not take the screenshot's size";
    EXPECT_GT(screenshot_test::ColourCount(picture), 64) << "the window drew almost nothing";
    ASSERT_TRUE(picture.save(Target(), "PNG", 0)) << Target().toStdString();

    // The software-centre entry states the shipped picture's size.
    const QString shipped = QStringLiteral(PAVIX_SOURCE_DATA_DIR "/screenshots/") + screenshot_test::kName;
    const QImage stored(shipped);
    ASSERT_FALSE(stored.isNull()) << shipped.toStdString() << " is missing";
    EXPECT_EQ(stored.size(), picture.size())
        << shipped.toStdString() << " is not the size taken now: cmake --build build -t screenshots";
}
