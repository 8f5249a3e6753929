/*
 * Checks a colour combo box, its swatch popup and the conversion between colour numbers and item
 * texts. The numbers keep red in the lowest byte, so 0x0000FF is clRed, while pixels read from a
 * QImage keep blue there. Combo tests that need a parent window build a TComboWindow, set a colour
 * mode and then grey levels, and drive the combo by setters or mouse clicks. Setters must leave
 * the window's change count alone, while a colour chosen in the popup raises it by one.
 */
#include "controls/uColorText.h"
#include "controls/uDialogColorPicker.h"
#include "controls/uEasyColorComboBox.h"
#include "language/uFormTranslator.h"

#include "TestDataPaths.h"
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace {

struct TComboWindow
{
    // Declared before the window so that it is destroyed after it: the combo dies with the window,
    // and its OnChange handler writes here.
    int changes = 0;
    QWidget window;
    TEasyColorComboBox *combo;

    TComboWindow()
    {
        window.resize(200, 200);
        auto *layout = new QVBoxLayout(&window);
        layout->addStretch();
        // The window owns the combo as its Qt parent, so nothing deletes it by hand.
        combo = new TEasyColorComboBox(&window);
        layout->addWidget(combo);
        QObject::connect(combo, &TEasyColorComboBox::OnChange, [this] { ++changes; });
        window.show();
        // Mouse clicks and popup positions need a window that is really on screen, so the
        // constructor waits for it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QStringList Items() const
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
};

} // namespace

TEST(ColorText, ReadsIdentifiersAndRgbTexts)
{
    struct Case
    {
        const char *text;
        // 0 stands for black and also for a text that can't be read, so the two can't be told
        // apart by the result. In "RGB(1,x,3)" the red 1 is kept, but the valid blue 3 after the
        // bad part is dropped; with it the result would be 0x030001.
        uint32_t color;
    };
    const Case cases[] = {
        {"clRed", 0x0000FF},
        {"clLime", 0x00FF00},
        {"clYellow", 0x00FFFF},
        {"clWhite", 0xFFFFFF},
        {"RGB(86,52,18)", 0x123456},
        {"RGB(255,0,0)", 0x0000FF},
        {"clNoSuchColour", 0},
        {"", 0},
        {"RGB(1,x,3)", 0x000001},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ColorText::ToColor(QString::fromLatin1(c.text)), c.color) << c.text;
    // The way back: 0x56 is red 86, 0x34 is green 52 and 0x12 is blue 18.
    EXPECT_EQ(ColorText::FromColor(0x123456), QStringLiteral("RGB(86,52,18)"));
}

TEST(EasyColorComboBox, ColourModesDecideTheItemsAndThePicker)
{
    TComboWindow w;
    EXPECT_EQ(w.combo->ColorMode(), TEasyColorComboBox::ColorModeUnset);
    EXPECT_EQ(w.Items(), QStringList({QStringLiteral("clRed")}));
    // Grey levels before a colour mode are ignored.
    w.combo->SetGrayMode(COLORG_32);
    EXPECT_EQ(w.combo->GrayMode(), COLORG_NONE);
    EXPECT_FALSE(w.combo->UsePicker());

    w.combo->SetColorMode(1);
    EXPECT_EQ(w.Items(), QStringList({QStringLiteral("clRed"), QStringLiteral("clYellow"), QStringLiteral("clLime")}));
    EXPECT_EQ(w.combo->currentIndex(), 0);
    QTest::mouseClick(w.combo, Qt::LeftButton);
    EXPECT_TRUE(w.combo->view()->isVisible()) << "a double-colour screen opens the list";
    // The list must be closed again, or the later check that it stays hidden would see this one.
    w.combo->hidePopup();

    w.combo->SetGrayMode(COLORG_32);
    EXPECT_TRUE(w.combo->UsePicker());
    // Grey levels change what a click opens, not the list, which keeps its three colours.
    EXPECT_EQ(w.Items().size(), 3);
    QTest::mouseClick(w.combo, Qt::LeftButton);
    ASSERT_NE(w.combo->Picker(), nullptr);
    EXPECT_TRUE(w.combo->Picker()->isVisible()) << "grey levels open the popup instead";
    EXPECT_FALSE(w.combo->view()->isVisible());
    const QPoint comboTop = w.combo->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(w.combo->Picker()->geometry().left(), comboTop.x());
    // QRect::bottom() is the last row inside the popup, so one more is the first row below it. The
    // popup thus stands directly on the combo's top edge, with left sides aligned.
    EXPECT_EQ(w.combo->Picker()->geometry().bottom() + 1, comboTop.y());
    w.combo->Picker()->close();

    w.combo->SetFullColorMode(true);
    EXPECT_EQ(w.Items(), QStringList({QStringLiteral("clWhite")}));
    EXPECT_EQ(w.combo->GrayMode(), COLORG_256);
    // Leaving full colour doesn't bring back the double-colour list of before: the items fall back
    // to clRed alone and the picker is off again.
    w.combo->SetFullColorMode(false);
    EXPECT_EQ(w.Items(), QStringList({QStringLiteral("clRed")}));
    EXPECT_FALSE(w.combo->UsePicker());
    EXPECT_EQ(w.changes, 0) << "nothing the program sets is told as a change";
}

TEST(EasyColorComboBox, SelectedColour)
{
    TComboWindow w;
    w.combo->SetColorMode(1);
    w.combo->SetSelectedColor(0x00FFFF);
    EXPECT_EQ(w.combo->currentText(), QStringLiteral("clYellow"));
    // A colour that no item has is added as an RGB text, making four items out of the three of
    // this mode.
    w.combo->SetSelectedColor(0x123456);
    EXPECT_EQ(w.combo->currentText(), QStringLiteral("RGB(86,52,18)"));
    EXPECT_EQ(w.combo->count(), 4);
    EXPECT_EQ(w.combo->GetSelectedColor(), 0x123456u);
    // With no current item the getter answers NoColor, which keeps "nothing chosen" apart from
    // black, 0.
    w.combo->setCurrentIndex(-1);
    EXPECT_EQ(w.combo->GetSelectedColor(), TEasyColorComboBox::NoColor);
    EXPECT_EQ(w.changes, 0);
}

TEST(EasyColorComboBox, ChoosingInThePopup)
{
    TComboWindow w;
    w.combo->SetColorMode(2);
    w.combo->SetGrayMode(COLORG_256);
    w.combo->SetSelectedColor(0x00FF00);
    const int before = w.combo->count();
    QTest::mouseClick(w.combo, Qt::LeftButton);
    // The same popup object serves every later click in this test; a choice only hides it, so the
    // pointer stays usable.
    TDialogColorPicker *picker = w.combo->Picker();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->Swatches().size(), 40u);
    EXPECT_EQ(picker->size(), QSize(144, 115));
    EXPECT_EQ(picker->SelectedColor(), 0x00FF00u) << "the popup opens on the combo's colour";
    // A listed colour (swatch 11 is $00FF00) selects its item; a new one (swatch 0) is added.
    QTest::mouseClick(picker->Swatches()[11], Qt::LeftButton);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(w.combo->count(), before);
    EXPECT_EQ(w.changes, 1);
    // The first choice closed the popup, so each further choice starts with another click on the
    // combo.
    QTest::mouseClick(w.combo, Qt::LeftButton);
    QTest::mouseClick(picker->Swatches()[0], Qt::LeftButton);
    EXPECT_EQ(w.combo->count(), before + 1);
    EXPECT_EQ(w.combo->currentText(), QStringLiteral("RGB(1,1,1)"));
    EXPECT_EQ(w.changes, 2);
    // "更多" runs the system colour dialog; a confirmed colour is chosen, a cancelled one not.
    std::optional<QColor> answer = QColor(10, 20, 30);
    // Stands in for the modal system dialog, which would wait for a user. It captures answer by
    // reference, so changing that variable later changes what the next run returns.
    picker->ColorDialog = [&](const QColor &, QWidget *) { return answer; };
    QTest::mouseClick(w.combo, Qt::LeftButton);
    EXPECT_EQ(picker->PanelMoreColor()->text(), QStringLiteral("更多"));
    QTest::mouseClick(picker->PanelMoreColor(), Qt::LeftButton);
    EXPECT_EQ(w.combo->currentText(), QStringLiteral("RGB(10,20,30)"));
    EXPECT_EQ(w.changes, 3);
    // An empty optional plays the cancelled dialog: the count must stay at 3.
    answer.reset();
    QTest::mouseClick(w.combo, Qt::LeftButton);
    QTest::mouseClick(picker->PanelMoreColor(), Qt::LeftButton);
    EXPECT_EQ(w.changes, 3);
}

TEST(EasyColorComboBox, WithoutAWindowThereIsNoPopup)
{
    // Without a parent the combo is its own window. It still reports that it uses the picker, yet
    // a click creates none and doesn't fall back to the list either.
    TEasyColorComboBox combo;
    combo.SetColorMode(2);
    combo.SetGrayMode(COLORG_32);
    EXPECT_TRUE(combo.UsePicker());
    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    QTest::mouseClick(&combo, Qt::LeftButton);
    EXPECT_EQ(combo.Picker(), nullptr);
    EXPECT_FALSE(combo.view()->isVisible());
}

TEST(ColorPanel, MarksItsStateInRings)
{
    TColorPanel panel;
    panel.SetColor(0x123456);
    panel.SetSelected(true);
    const QImage shot = panel.grab().toImage();
    // The grab is measured in device pixels, so the size and the positions below hold at a scale
    // factor of 1.
    ASSERT_EQ(shot.size(), QSize(18, 18));
    EXPECT_EQ(shot.pixel(0, 0), 0xFF000080u) << "navy edge of a marked swatch";
    EXPECT_EQ(shot.pixel(1, 1), 0xFFF9B330u);
    EXPECT_EQ(shot.pixel(3, 3), 0xFFA9A9A9u);
    // Well inside the rings lies the swatch's own colour, with its bytes swapped for QRgb:
    // 0x123456 has red 0x56, which moves to the front as 0x563412.
    EXPECT_EQ(shot.pixel(9, 9), 0xFF563412u);
    // Unmarking turns both outer rings white again.
    panel.SetSelected(false);
    const QImage plain = panel.grab().toImage();
    EXPECT_EQ(plain.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(plain.pixel(1, 1), 0xFFFFFFFFu);
}

TEST(DialogColorPicker, TranslatedByObjectName)
{
    for (const auto &[file, text] : {std::pair{"en.xml", "More colours..."}, std::pair{"zh-Hant.xml", "更多"}}) {
        QString error;
        const auto document = TLanguageDocument::Load(QStringLiteral(PAVIX_SOURCE_DATA_DIR "/Languages/")
                                                          + QString::fromLatin1(file),
                                                      &error);
        ASSERT_TRUE(document) << error.toStdString();
        // A new picker for each language, so a text set by the first round can't carry over into
        // the second.
        TDialogColorPicker picker;
        ASSERT_TRUE(TFormTranslator(document).TranslateForm(&picker));
        EXPECT_EQ(picker.PanelMoreColor()->text(), QString::fromUtf8(text)) << file;
    }
}

// What a frame shows of a region's colour: on screens without grey levels the colour the
// screen shows it in, never one the list does not offer; with grey levels the components the
// card keeps (red, red and green, or all); before any colour mode the colour itself.
TEST(EasyColorComboBox, ShowsTheColourTheScreenShows)
{
    struct Case
    {
        const char *What = nullptr;
        quint8 Mode = 0;
        TEasyColorGrayed Grey = COLORG_NONE;
        uint32_t Color = 0;
        // With grey levels this is the colour cut to the kept components: 0x123456 becomes
        // 0x000056 for single colour (red) and 0x003456 for double (red and green).
        uint32_t Shown = 0;
        QStringList Items; // after the colour is shown
    };
    const QString red = QStringLiteral("clRed");
    // A shown colour missing from the mode's list is appended behind it: 0x808080 on double colour
    // is shown as 0, which adds RGB(0,0,0).
    const QStringList two = {red, QStringLiteral("clYellow"), QStringLiteral("clLime")};
    // clang-format off
    const Case cases[] = {
        {"yellow, single colour", 0, COLORG_NONE, 0x00FFFF, 0x0000FF, {red}},
        {"green, single colour", 0, COLORG_NONE, 0x00FF00, 0x0000FF, {red}},
        {"dark red, single colour", 0, COLORG_NONE, 0x1E1EC8, 0x0000FF, {red}},
        {"yellow, double colour", 1, COLORG_NONE, 0x00FFFF, 0x00FFFF, two},
        {"blue text, double colour", 1, COLORG_NONE, 0xFF0000, 0x00FFFF, two},
        {"grey, double colour", 1, COLORG_NONE, 0x808080, 0, two + QStringList{QStringLiteral("RGB(0,0,0)")}},
        {"blue, full colour", 2, COLORG_NONE, 0xFF0000, 0xFF0000, {red, QStringLiteral("RGB(0,0,255)")}},
        {"single colour with grey levels", 0, COLORG_256, 0x123456, 0x000056, {red, QStringLiteral("RGB(86,0,0)")}},
        {"double colour with grey levels", 1, COLORG_32, 0x123456, 0x003456, two + QStringList{QStringLiteral("RGB(86,52,0)")}},
        {"full colour with grey levels", 2, COLORG_256, 0x123456, 0x123456, {red, QStringLiteral("RGB(86,52,18)")}},
        {"any colour before a mode", TEasyColorComboBox::ColorModeUnset, COLORG_NONE, 0x123456, 0x123456,
         {red, QStringLiteral("RGB(86,52,18)")}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        TComboWindow w;
        // Skipped for the unset case, which needs a combo that never had a mode.
        if (c.Mode != TEasyColorComboBox::ColorModeUnset)
            w.combo->SetColorMode(c.Mode);
        w.combo->SetGrayMode(c.Grey);
        EXPECT_EQ(w.combo->ShownColor(c.Color), c.Shown);
        w.combo->SetShownColor(c.Color);
        // The combo hands back the shown colour, not the one passed in: yellow on a single-colour
        // screen reads back as 0x0000FF.
        EXPECT_EQ(w.combo->GetSelectedColor(), c.Shown);
        EXPECT_EQ(w.Items(), c.Items) << w.Items().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(w.changes, 0);
    }
}
