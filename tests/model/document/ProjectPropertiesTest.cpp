// The project document's property writes without a window: each reaches the model, marks
// the project changed only when a value changed, and is announced once to the views; the
// screen's refresh rule; the card's display state recorded without marking the project;
// and the canvas events of every region the project holds, relayed by the document.
#include "document/ProjectDocumentFixture.h"

#include "regions/uRegionCanvas.h"

#include <map>

namespace ProjectPropertiesTests {

// A canvas that counts what the model asks it to repaint.
class TCountingCanvas : public IRegionCanvas
{
public:
    void PlaceImage(const QRect &) override {}
    void ShowImage(bool) override {}
    void ShowSelected(bool) override {}
    void ShowPreviewing(bool) override {}
    void Repaint(const QImage &) override { ++Repaints; }
    void ShowFlashBorder(bool) override {}
    void SetFlashBorderBitmap(const QImage &) override {}
    void SetBorderSpeed(int) override {}
    void SetBorderDirection(int) override {}
    void ShowAnimatorFrame(const QImage &) override {}
    int Repaints = 0;
};

class ProjectProperties : public ProjectDocumentTest
{
protected:
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        QObject::connect(&Doc(), &TProjectDocument::propertyChanged, &Doc(),
                         [this](const TProjectItem &item, TProjectProperty property) {
                             m_properties.push_back({item, property});
                         });
        QObject::connect(&Doc(), &TProjectDocument::regionActivated, &Doc(),
                         [this](const TProjectItem &item, bool twice) { m_activations.push_back({item, twice}); });
    }

    // The project of Shape as the user opens it: read from its file.
    void Open(const document_fixture::TShape &shape)
    {
        const QString file = ProjectFile(QStringLiteral("properties.qdp"));
        WriteProject(file, shape);
        ASSERT_TRUE(Doc().Load(file).Done);
        m_properties.clear();
        m_log.clear();
    }

    struct TAnnounced
    {
        TProjectItem Item;
        TProjectProperty Property;
        bool operator==(const TAnnounced &) const = default;
    };
    std::vector<TAnnounced> m_properties;
    std::vector<std::pair<TProjectItem, bool>> m_activations;
};

TEST_F(ProjectProperties, RegionOptionsReachTheRegionAndMarkOnlyAChange)
{
    Open({{{0, 1}}});
    const TProjectItem item = Item(0, 0, 0);
    TRegionInfo &region = *item.Region;
    const struct
    {
        TRegionOption option;
        int value;
        std::function<int(TRegionInfo &)> read;
        TProjectProperty announced;
    } cases[] = {
        {TRegionOption::X, 10, [](TRegionInfo &r) { return r.GetX(); }, TProjectProperty::Geometry},
        {TRegionOption::Y, 7, [](TRegionInfo &r) { return r.GetY(); }, TProjectProperty::Geometry},
        {TRegionOption::Width, 40, [](TRegionInfo &r) { return r.GetWidth(); }, TProjectProperty::Geometry},
        {TRegionOption::Height, 20, [](TRegionInfo &r) { return r.GetHeight(); }, TProjectProperty::Geometry},
        {TRegionOption::DisplayMode, 1, [](TRegionInfo &r) { return r.DisplayInfo().GetModeIndex(); },
         TProjectProperty::Display},
        {TRegionOption::Speed, 9, [](TRegionInfo &r) { return r.DisplayInfo().GetSpeed(); }, TProjectProperty::Display},
        {TRegionOption::Delay, 5, [](TRegionInfo &r) { return r.DisplayInfo().GetDelay(); }, TProjectProperty::Display},
        {TRegionOption::ContinuousLeft, 1, [](TRegionInfo &r) { return int(r.DisplayInfo().GetContinuousLeft()); },
         TProjectProperty::Display},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.option));
        // A check is switched to what it is not.
        const int value = c.option == TRegionOption::ContinuousLeft ? 1 - c.read(region) : c.value;
        ASSERT_NE(c.read(region), value);
        Doc().SetModified(false);
        m_properties.clear();
        Doc().SetRegionOption(item, c.option, value);
        EXPECT_EQ(c.read(region), value);
        EXPECT_TRUE(Doc().Modified());
        EXPECT_EQ(m_properties, (std::vector<TAnnounced>{{item, c.announced}}));
        // The same value again changes nothing and leaves the project as it was.
        Doc().SetModified(false);
        Doc().SetRegionOption(item, c.option, value);
        EXPECT_FALSE(Doc().Modified());
    }
    // The model keeps the region inside its screen (256 x 64): the panel is told, and shows
    // what it kept. One edit after another, as a user types them.
    for (const TRegionOption option : {TRegionOption::X, TRegionOption::Y})
        Doc().SetRegionOption(item, option, 0);
    const struct
    {
        TRegionOption option;
        int value;
        QRect kept;
    } inside[] = {
        {TRegionOption::Width, 9999, {0, 0, 256, 20}},
        {TRegionOption::Width, 40, {0, 0, 40, 20}},
        {TRegionOption::X, 10000, {216, 0, 40, 20}},
        {TRegionOption::Height, 40, {216, 0, 40, 40}},
        {TRegionOption::Y, 50, {216, 24, 40, 40}},
    };
    for (const auto &c : inside) {
        SCOPED_TRACE(c.value);
        m_properties.clear();
        Doc().SetRegionOption(item, c.option, c.value);
        EXPECT_EQ(QRect(region.GetX(), region.GetY(), region.GetWidth(), region.GetHeight()), c.kept);
        ASSERT_FALSE(m_properties.empty());
        EXPECT_EQ(m_properties.back(), (TAnnounced{item, TProjectProperty::Geometry}));
    }
    // A region the project does not hold is written nowhere.
    const std::unique_ptr<TRegionInfo> stranger = TRegionFactory::Create(0, 64, 256);
    const int strangerY = stranger->GetY();
    m_properties.clear();
    Doc().SetRegionOption(TProjectItem::Of(item.Screen, item.Program, stranger.get()), TRegionOption::Y, 3);
    EXPECT_TRUE(m_properties.empty());
    EXPECT_EQ(stranger->GetY(), strangerY);
}

TEST_F(ProjectProperties, FlashBorderIsTheProgramsOrTheRegionsAndKeepsItsPatternWhenOff)
{
    Open({{{0}}});
    const TProjectItem program = Item(0, 0);
    const TProjectItem region = Item(0, 0, 0);
    const QRect programRect = program.Program->GetInnerRect();
    TFlashBorderValues values;
    values.Enabled = true;
    values.Style = 2;
    values.StyleIndex = 3;
    values.Speed = 7;
    values.Direction = 0;
    Doc().SetFlashBorder(program, values);
    const TRegionFlashBorder &border = program.Program->FlashBorder();
    EXPECT_TRUE(border.Enabled());
    EXPECT_EQ(border.Style(), 2);
    EXPECT_EQ(border.StyleIndex(), 3);
    EXPECT_EQ(border.Speed(), 7);
    EXPECT_EQ(border.Direction(), 0);
    EXPECT_TRUE(Doc().Modified());
    // The region's border is its own.
    EXPECT_FALSE(region.Region->GetFlashBorder().Enabled());
    // What is inside the border is what the program's regions may fill.
    const int thickness = border.GetThickness();
    ASSERT_GT(thickness, 0);
    EXPECT_EQ(program.Program->GetInnerRect(), programRect.adjusted(thickness, thickness, -thickness, -thickness));
    // and the regions that filled the program are moved and shrunk inside it.
    const TRegionInfo &filled = *region.Region;
    EXPECT_TRUE(program.Program->GetInnerRect().contains(
        QRect(filled.GetX(), filled.GetY(), filled.GetWidth(), filled.GetHeight())))
        << filled.GetX() << "," << filled.GetY() << " " << filled.GetWidth() << "x" << filled.GetHeight();

    // Switched off, the border keeps the pattern it had for when it is switched on again.
    values.Enabled = false;
    values.Style = 1;
    values.StyleIndex = 0;
    Doc().SetFlashBorder(region.ProgramItem(), values);
    EXPECT_FALSE(border.Enabled());
    EXPECT_EQ(border.Style(), 2);
    EXPECT_EQ(border.StyleIndex(), 3);

    m_properties.clear();
    Doc().SetFlashBorder(region, TFlashBorderValues::Of(border));
    EXPECT_EQ(m_properties, (std::vector<TAnnounced>{{region, TProjectProperty::Border}}));
    EXPECT_EQ(region.Region->GetFlashBorder().Style(), 1) << "a border off keeps its own pattern";
}

TEST_F(ProjectProperties, ScreenParametersAnnounceTheScreenThenRedrawOnlyForNewColours)
{
    Open({{{0, 1}, {0}}});
    TLedFactory &screen = *Item(0).Screen;
    std::vector<TCountingCanvas> canvases(3);
    std::vector<TRegionInfo *> regions{Item(0, 0, 0).Region, Item(0, 0, 1).Region, Item(0, 1, 0).Region};
    for (std::size_t i = 0; i < regions.size(); ++i)
        regions[i]->SetCanvas(&canvases[i]);
    m_properties.clear();
    // The canvas takes the new colours when it hears of the screen; the regions are drawn after.
    int repaintsWhenAnnounced = -1;
    QObject::connect(&Doc(), &TProjectDocument::propertyChanged, &Doc(), [&](const TProjectItem &, TProjectProperty p) {
        if (p == TProjectProperty::Screen)
            repaintsWhenAnnounced = canvases[0].Repaints;
    });
    const auto repaints = [&] {
        std::vector<int> counts;
        for (const TCountingCanvas &canvas : canvases)
            counts.push_back(canvas.Repaints);
        return counts;
    };
    const std::vector<int> before = repaints();

    Doc().SetScreenParams(screen, [](TMonitorInfo &info) { info.SetName(QStringLiteral("门口")); });
    EXPECT_EQ(screen.MonitorInfo().Name(), QStringLiteral("门口"));
    EXPECT_TRUE(Doc().Modified());
    EXPECT_EQ(m_properties, (std::vector<TAnnounced>{{Item(0), TProjectProperty::Screen}}));
    EXPECT_EQ(repaints(), before) << "a new name draws nothing again";

    const struct
    {
        const char *name;
        std::function<void(TMonitorInfo &)> write;
    } colours[] = {
        {"colour mode", [](TMonitorInfo &info) { info.SetColorMode(info.ColorMode() == 0 ? 1 : 0); }},
        {"grey mode", [](TMonitorInfo &info) { info.SetColorGrayed(info.ColorGrayed() == 0 ? 1 : 0); }},
        {"threshold", [](TMonitorInfo &info) { info.SetThreshold(info.Threshold() + 10); }},
    };
    for (const auto &c : colours) {
        SCOPED_TRACE(c.name);
        const std::vector<int> was = repaints();
        Doc().SetScreenParams(screen, c.write);
        const std::vector<int> now = repaints();
        for (std::size_t i = 0; i < now.size(); ++i)
            EXPECT_GT(now[i], was[i]) << "region " << i;
        EXPECT_EQ(repaintsWhenAnnounced, was[0]) << "drawn before the canvas took the colours";
    }
    for (TRegionInfo *region : regions)
        region->SetCanvas(nullptr);
}

TEST_F(ProjectProperties, OpenScreenStateIsRecordedWithoutMarkingTheProject)
{
    Open({{{0}}});
    TLedFactory &screen = *Item(0).Screen;
    const quint8 other = screen.MonitorInfo().DisplayInfo().OpenScreen() == 1 ? 0 : 1;
    Doc().RecordOpenScreen(screen, other);
    EXPECT_EQ(screen.MonitorInfo().DisplayInfo().OpenScreen(), other);
    EXPECT_FALSE(Doc().Modified());
    EXPECT_TRUE(m_log.isEmpty()) << m_log.join(u' ').toStdString();
    // The project's own changes mark it as before.
    Doc().SetRegionOption(Item(0, 0, 0), TRegionOption::Y, 5);
    EXPECT_TRUE(Doc().Modified());
}

TEST_F(ProjectProperties, ANewCardModelIsAnnouncedOnceAsTheScreensCard)
{
    Open({{{0}}});
    TLedFactory &screen = *Item(0).Screen;
    QString other;
    for (const QString &name : m_models->ModelNames())
        if (name != screen.MonitorInfo().ControlCardInfo().Model())
            other = name;
    ASSERT_FALSE(other.isEmpty()) << "the card-model table has a single model";
    TControlCardInfo &card = screen.MonitorInfo().ControlCardInfo();
    card.SetStorageSize(card.StorageSize() + 4096); // as a card may report it
    ASSERT_TRUE(Doc().TakeCardModel(screen, other));
    EXPECT_EQ(m_properties, (std::vector<TAnnounced>{{Item(0), TProjectProperty::Card}}));
    EXPECT_TRUE(Doc().Modified());
    // The record keeps the table's storage for the model, not what the card reported: a
    // screen read again takes the table's, so the project shows the same after an open.
    TCardModelInfo record;
    m_models->FindModel(other, card.ColorCount(), card.GreyScale(), record);
    ASSERT_GT(record.StorageSize(), 0);
    EXPECT_EQ(card.StorageSize(), record.StorageSize());
    // The model it records already says nothing.
    m_properties.clear();
    EXPECT_FALSE(Doc().TakeCardModel(screen, other));
    EXPECT_TRUE(m_properties.empty());
}

TEST_F(ProjectProperties, CanvasEventsOfEveryRegionComeThroughTheDocument)
{
    Open({{{0, 1}}});
    // A region read with the project, one added, and one of a pasted program.
    TRegionInfo *added = Doc().AddRegion(Item(0, 0), 2, 1).Item.Region;
    ASSERT_NE(added, nullptr);
    Doc().Copy(Item(0, 0));
    ASSERT_TRUE(Doc().Paste(Item(0)).Done);
    const std::vector<TProjectItem> items{Item(0, 0, 1), TProjectItem::Of(Item(0).Screen, Item(0, 0).Program, added),
                                          Item(0, 1, 0)};
    for (const TProjectItem &item : items) {
        SCOPED_TRACE(item.Region->Name().toStdString());
        m_activations.clear();
        m_properties.clear();
        item.Region->ImageMouseDown();
        item.Region->ImageDoubleClicked();
        EXPECT_EQ(m_activations, (std::vector<std::pair<TProjectItem, bool>>{{item, false}, {item, true}}));
        item.Region->ImageMoved(QPoint(4, 2));
        ASSERT_FALSE(m_properties.empty());
        EXPECT_EQ(m_properties.back(), (TAnnounced{item, TProjectProperty::Geometry}));
    }
}

} // namespace ProjectPropertiesTests
