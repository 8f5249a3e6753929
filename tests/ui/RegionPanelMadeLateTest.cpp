// The region panel is made the first time a program or region is shown. A panel made after
// the user switched the language and looked at another screen is, control by control, the
// panel a window that made it at once holds by then: texts, lists, choices, layout, tab
// order, and edits that reach the region.
#include "frames/FrameTestFixture.h"

#include "mainform/uMonitorParamsPanel.h"
#include "mainform/uPropertyPanel.h"
#include "mainform/uRegionParamsPanel.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>

namespace {

// Every widget of the panel, shown or not, one line each: what a user sees of it and what
// it would show once its group is shown.
void OutlinePanel(const QWidget &form, const QWidget &widget, const QString &path, QStringList &lines)
{
    const QRect r = widget.geometry();
    QString line = path
                   + QStringLiteral(" %1 hidden=%2 shown=%3 enabled=%4 tip=%5")
                         .arg(QLatin1String(widget.metaObject()->className()))
                         .arg(widget.isHidden())
                         .arg(widget.isVisibleTo(&form))
                         .arg(widget.isEnabled())
                         .arg(widget.toolTip());
    if (widget.isVisibleTo(&form))
        line += QStringLiteral(" at=%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    if (const auto *edit = qobject_cast<const QLineEdit *>(&widget))
        line += QStringLiteral(" text=") + edit->text();
    else if (const auto *label = qobject_cast<const QLabel *>(&widget))
        line += QStringLiteral(" text=") + label->text();
    else if (const auto *group = qobject_cast<const QGroupBox *>(&widget))
        line += QStringLiteral(" title=") + group->title();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        line += QStringLiteral(" text=%1 checked=%2").arg(button->text()).arg(button->isChecked());
    else if (const auto *combo = qobject_cast<const QComboBox *>(&widget)) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i) + QLatin1Char('#') + QString::number(combo->itemIcon(i).cacheKey() != 0);
        line += QStringLiteral(" index=%1 items=%2").arg(combo->currentIndex()).arg(items.join(QLatin1Char('|')));
    }
    lines << line;
    for (const QWidget *child : widget.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        OutlinePanel(form, *child, path + QLatin1Char('/') + child->objectName(), lines);
}

// The path of a widget by object names, from the window down.
QString PathOf(const QWidget &form, const QWidget *widget)
{
    QStringList names;
    for (const QWidget *up = widget; up && up != &form; up = up->parentWidget())
        names.prepend(up->objectName());
    return names.join(QLatin1Char('/'));
}

// The widgets Tab stops at, in the window's order.
QStringList TabStops(QWidget &form)
{
    QStringList stops;
    for (QWidget *each = form.nextInFocusChain(); each != &form; each = each->nextInFocusChain()) {
        if (each->focusPolicy() & Qt::TabFocus)
            stops << PathOf(form, each);
    }
    return stops;
}

} // namespace

class RegionPanelMadeLateTest : public FrameTest
{
protected:
    // Screen 1 has no programs, so the start shows a screen and no region panel; screen 2
    // is double-colour and holds a text and a clock region.
    void WriteSample()
    {
        TLedFactoryList screens;
        ui_fixture::BuildProject(screens, {{{}, {{0, 2}}}});
        screens[1]->MonitorInfo().SetColorMode(1);
        const QString file = ProjectPath(QStringLiteral("late.qdp"));
        Tdm db;
        TProjectHandler::Instance().Save(db, screens, file);
        SetLastProject(file);
    }

    void ClickButton(const char *name)
    {
        QToolButton *button = ui_fixture::FormButton(*m_form, QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Starts the window (making the panel at once when told), then does what a user does
    // before the panel is first needed: English, the second screen, a preview started and
    // stopped. Then the text region, an edit in the panel, and the clock. Answers what the
    // window shows of the panel at each step.
    QStringList Session(bool panelAtOnce, const char *picture = nullptr)
    {
        QStringList lines;
        WriteSample();
        TMainForm &form = Form(false);
        if (panelAtOnce)
            form.PropertyPanel().RegionParams();
        form.resize(1366, 768);
        ShowAndOpen(form);
        EXPECT_EQ(form.PropertyPanel().RegionParamsPanel() != nullptr, panelAtOnce) << "the start shows a screen";
        ChooseLanguage(QStringLiteral("English"));
        ClickNode(Node(1));
        ClickButton("ToolButtonPreview");
        EXPECT_TRUE(form.CurrentScreen()->Previewing());
        ClickButton("ToolButtonPreview");
        EXPECT_FALSE(form.CurrentScreen()->Previewing());
        EXPECT_EQ(form.PropertyPanel().RegionParamsPanel() != nullptr, panelAtOnce) << "made before it was needed";

        ClickNode(Node(1, 0, 0));
        ui_wait::Settle();
        TRegionParamsPanel *panel = form.PropertyPanel().RegionParamsPanel();
        if (!panel) {
            ADD_FAILURE() << "a region shown without its panel";
            return lines;
        }
        lines << QStringLiteral("in bottom panel at %1 of %2")
                     .arg(panel->parentWidget()->layout()->indexOf(panel))
                     .arg(panel->parentWidget()->layout()->count());
        OutlinePanel(form, *panel, QStringLiteral("panel"), lines);
        lines << TabStops(form);
        if (picture)
            SavePicture(QLatin1String(picture) + QStringLiteral("-en.png"));

        // The panel's edits reach the region.
        TRegionInfo &text = *form.Screens()[1]->Programs()[0]->Regions()[0];
        frame_test::Pick(panel->cmbDisplayMode, 5);
        frame_test::TypeInto(panel->edtRegionName, QStringLiteral("Welcome"));
        QTest::keyClick(panel->edtRegionName, Qt::Key_Return);
        frame_test::Click(panel->chkFlashBorderEnabled);
        lines << QStringLiteral("region mode=%1 name=%2 node=%3 border=%4")
                     .arg(text.DisplayInfo().GetModeIndex())
                     .arg(text.Name(), Node(1, 0, 0)->text(0))
                     .arg(text.GetFlashBorder().Enabled());
        ClickNode(Node(1, 0, 1));
        ui_wait::Settle();
        OutlinePanel(form, *panel, QStringLiteral("clock"), lines);
        if (picture) {
            ClickNode(Node(1, 0, 0));
            ChooseLanguage(QStringLiteral("简体中文"));
            ui_wait::Settle();
            SavePicture(QLatin1String(picture) + QStringLiteral("-zh.png"));
        }
        return lines;
    }
};

TEST_F(RegionPanelMadeLateTest, MadeAfterALanguageSwitchItIsThePanelMadeAtOnce)
{
    const QStringList late = Session(false, "region-panel-made-late");
    TearDown();
    SetUp();
    const QStringList early = Session(true);
    ASSERT_FALSE(late.isEmpty());
    ui_fixture::ExpectSameLines(late, early, "made late", "at once  ");
    // The comparison sees what matters: the late panel speaks English with its lists filled.
    EXPECT_TRUE(late.contains(QStringLiteral("region mode=5 name=Welcome node=Welcome border=1")));
    const auto line = [&](const QString &path) {
        for (const QString &each : late) {
            if (each.startsWith(path + QLatin1Char(' ')))
                return each;
        }
        return QString();
    };
    EXPECT_TRUE(line(QStringLiteral("panel/ScrollBoxRegionParams/qt_scrollarea_viewport/PanelRegionParamsRow/"
                                    "GroupBoxBaseInfo"))
                    .endsWith(QStringLiteral("title=Region")));
    EXPECT_TRUE(line(QStringLiteral("panel/ScrollBoxRegionParams/qt_scrollarea_viewport/PanelRegionParamsRow/"
                                    "GroupBoxDisplayInfo/cmbSpeed"))
                    .contains(QStringLiteral("items=1(fastest)#0|2#0")));
    EXPECT_TRUE(late.first().startsWith(QStringLiteral("in bottom panel at 1 of 2")));
    // Tab leads from the canvas tool bar into the panel, as when the window made it itself.
    const qsizetype canvasBar = late.indexOf(QStringLiteral("SplitterLeft/SplitterBottom/PanelClient/ToolBarClient/"
                                                            "ToolButtonNextRegionPage"));
    ASSERT_GT(canvasBar, 0);
    EXPECT_EQ(late[canvasBar + 1].toStdString(),
              "SplitterLeft/SplitterBottom/PanelBottom/PanelRegionParams/ScrollBoxRegionParams");
}
