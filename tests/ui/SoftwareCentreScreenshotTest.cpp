// The screenshot the software-centre entry ships: the main window, taken offscreen with a
// small project, in English as the entry's untranslated texts are. "cmake --build build
// -t screenshots" takes it again into data/screenshots.
#include "MainFormFixture.h"

#include "TestDataPaths.h"
#include "regions/uTextRegionInfo.h"

#include <QImage>
#include <QSet>

#include <string>

using namespace ui_fixture;

namespace screenshot_test {

const QSize kSize(1366, 768);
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

std::string SizeText(const QSize &size)
{
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

void PlaceRegion(TRegionInfo &region, const QString &name, int x, int width)
{
    region.BaseInfo().AssignName(name);
    region.BaseInfo().SetX(x);
    region.BaseInfo().SetY(0);
    region.BaseInfo().SetWidth(width);
    region.BaseInfo().SetHeight(32);
}

// A shop front board: a greeting, the time and a dial, then a count-down; a second board
// with flashing text and the temperature.
void WriteShopFront(const QString &path)
{
    TLedFactoryList screens;
    BuildProject(screens, {{{{0, 2, 3}, {5}}, {{4, 6}}}, QStringLiteral("Dravin"), 256, 64});
    screens[0]->MonitorInfo().SetName(QStringLiteral("Shop front"));
    screens[1]->MonitorInfo().SetName(QStringLiteral("Counter"));
    TProgramInfo &day = *screens[0]->Programs()[0];
    day.SetName(QStringLiteral("Opening hours"));
    screens[0]->Programs()[1]->SetName(QStringLiteral("Sale countdown"));
    screens[1]->Programs()[0]->SetName(QStringLiteral("Today"));
    auto &text = static_cast<TTextRegionInfo &>(*day.Regions()[0]);
    PlaceRegion(text, QStringLiteral("Welcome"), 0, 128);
    text.SetRtf(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 SimSun;}}{\\colortbl;\\red255\\green0\\blue0;}"
                               "\\cf1\\f0\\fs24 Welcome \\u27426?\\u36814?}"));
    PlaceRegion(*day.Regions()[1], QStringLiteral("Clock"), 136, 56);
    PlaceRegion(*day.Regions()[2], QStringLiteral("Dial"), 200, 32);
    PlaceRegion(*screens[0]->Programs()[1]->Regions()[0], QStringLiteral("Days left"), 0, 128);
    PlaceRegion(*screens[1]->Programs()[0]->Regions()[0], QStringLiteral("Offer"), 0, 128);
    PlaceRegion(*screens[1]->Programs()[0]->Regions()[1], QStringLiteral("Temperature"), 136, 64);
    Tdm db;
    TProjectHandler::Instance().Save(db, screens, path);
}

} // namespace screenshot_test

class SoftwareCentreScreenshot : public MainFormTest
{
protected:
    TMainForm &OpenSample()
    {
        WriteBytes(AppPaths::LanguageFolder() + QStringLiteral("/Languages.ini"),
                   QByteArrayLiteral("[Selected]\nIndex=3\n"));
        const QString file = ProjectPath(QStringLiteral("shop.qdp"));
        screenshot_test::WriteShopFront(file);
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
    Tree().expandAll();
    ClickNode(Node(0, 0, 0));
    ui_wait::Settle();

    const QImage picture = form.grab().toImage();
    ASSERT_EQ(picture.size(), screenshot_test::kSize)
        << "the window took " << screenshot_test::SizeText(picture.size()) << ", not the screenshot's size";
    EXPECT_GT(screenshot_test::ColourCount(picture), 64) << "the window drew almost nothing";
    ASSERT_TRUE(picture.save(Target(), "PNG", 0)) << Target().toStdString();

    // The software-centre entry states the shipped picture's size.
    const QString shipped = QStringLiteral(PAVIX_SOURCE_DATA_DIR "/screenshots/") + screenshot_test::kName;
    const QImage stored(shipped);
    ASSERT_FALSE(stored.isNull()) << shipped.toStdString() << " is missing";
    EXPECT_EQ(stored.size(), picture.size())
        << shipped.toStdString() << " is " << screenshot_test::SizeText(stored.size()) << ", the window "
        << screenshot_test::SizeText(picture.size()) << ": cmake --build build -t screenshots takes it again";
}
