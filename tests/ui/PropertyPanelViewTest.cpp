// The property panel on its own over a project document and its tree: it shows what the tree
// selects, writes the user's edits through the document (which marks the project and tells
// every view), and shows again what the document says changed elsewhere.
#include "DocumentViewsFixture.h"

#include "controls/uEasySpinEdit.h"
#include "mainform/uMonitorParamsPanel.h"
#include "mainform/uRegionParamsPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using namespace ui_fixture;

class PropertyPanelViewTest : public DocumentViewsTest
{
protected:
    void SetUp() override
    {
        DocumentViewsTest::SetUp();
        MakePanel();
        QObject::connect(m_document.get(), &TProjectDocument::propertyChanged, m_document.get(),
                         [this](const TProjectItem &item, TProjectProperty property) {
                             m_heard.push_back({item, property});
                         });
    }
    TRegionParamsPanel &Panel() { return *m_panel->RegionParamsPanel(); }
    std::vector<std::pair<TProjectItem, TProjectProperty>> m_heard;
};

TEST_F(PropertyPanelViewTest, TypedValuesGoThroughTheDocumentAndShowWhatTheModelKept)
{
    Open({{{{0}}}}); // 256 x 64
    EXPECT_TRUE(m_panel->MonitorParams().isVisibleTo(m_window.get()));
    EXPECT_EQ(m_panel->RegionParamsPanel(), nullptr) << "made when a program or region first needs it";
    Click(At(0));
    EXPECT_EQ(m_panel->MonitorParams().txtMonitorWidth->text(), QStringLiteral("256"));

    Click(At(0, 0, 0));
    const TProjectItem item = ItemAt(0, 0, 0);
    ASSERT_NE(m_panel->RegionParamsPanel(), nullptr);
    EXPECT_TRUE(Panel().isVisibleTo(m_window.get()));
    EXPECT_FALSE(m_panel->MonitorParams().isVisibleTo(m_window.get()));
    EXPECT_EQ(Panel().edtRegionName->text(), item.Region->Name());
    ASSERT_FALSE(m_document->Modified());

    TypeNumber(Panel().edtRegionWidth, 9999);
    EXPECT_EQ(item.Region->GetWidth(), 256);
    EXPECT_EQ(Panel().edtRegionWidth->Value(), 256) << "the panel shows what the model kept";
    EXPECT_TRUE(m_document->Modified());
    ASSERT_FALSE(m_heard.empty());
    EXPECT_EQ(m_heard.back(), std::make_pair(item, TProjectProperty::Geometry));

    // A name typed into the panel renames the region and its node.
    QLineEdit *name = Panel().edtRegionName;
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Gate"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(item.Region->Name(), QStringLiteral("Gate"));
    EXPECT_EQ(At(0, 0, 0)->text(0), QStringLiteral("Gate"));

    // A region moved elsewhere (the canvas, through the model) shows in the panel.
    TypeNumber(Panel().edtRegionWidth, 40);
    item.Region->ImageMoved(QPoint(12, 3));
    EXPECT_EQ(Panel().edtRegionX->Value(), 12);
    EXPECT_EQ(Panel().edtRegionY->Value(), 3);
}

TEST_F(PropertyPanelViewTest, BorderCheckWritesTheSelectedProgramsBorder)
{
    Open({{{{0}, {1}}}});
    Click(At(0, 1));
    const TProjectItem program = ItemAt(0, 1);
    QCheckBox *enabled = Panel().chkFlashBorderEnabled;
    ASSERT_TRUE(enabled->isVisibleTo(m_window.get()));
    ASSERT_FALSE(program.Program->FlashBorder().Enabled());
    m_heard.clear();
    QTest::mouseClick(enabled, Qt::LeftButton, {}, QPoint(4, enabled->height() / 2));
    EXPECT_TRUE(program.Program->FlashBorder().Enabled());
    EXPECT_FALSE(ItemAt(0, 0).Program->FlashBorder().Enabled()) << "the other program keeps its own";
    EXPECT_TRUE(m_document->Modified());
    ASSERT_FALSE(m_heard.empty());
    EXPECT_EQ(m_heard.back(), std::make_pair(program, TProjectProperty::Border));
    EXPECT_TRUE(Panel().cmbFlashBorderSpeed->isEnabled());

    // The region's border is shown for the region, switched off.
    Click(At(0, 1, 0));
    EXPECT_FALSE(Panel().chkFlashBorderEnabled->isChecked());
    Click(At(0, 1));
    EXPECT_TRUE(Panel().chkFlashBorderEnabled->isChecked());
}
