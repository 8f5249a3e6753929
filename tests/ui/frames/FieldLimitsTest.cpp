// Values the card build would refuse are refused or pulled to the limit where they are
// typed, and the field names the limit; the face boxes show a face that is installed.
#include "FrameTestFixture.h"

#include "mainform/uRegionParamsPanel.h"
#include "mainform/uPropertyPanel.h"
#include "regions/uRegionInfo.h"
#include "uCardFieldCheck.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QToolTip>

namespace {

using namespace frame_test;

class FieldLimitsTest : public FrameTest
{
};

TEST_F(FieldLimitsTest, AStayLongerThanTheCardHoldsIsPulledToTheLimitWhereItIsTyped)
{
    // Two flash-text regions; the second stores a stay of a file made elsewhere.
    OpenRegions({4, 4}, [](TLedFactory &screen) { screen.Programs()[0]->Regions()[1]->DisplayInfo().SetDelay(60); });
    TEasySpinEdit *stay = m_form->PropertyPanel().RegionParamsPanel()->edtDisplayDelay;
    const int limit = int(kMaxStaySeconds);
    ASSERT_EQ(limit, 51);
    const struct
    {
        const char16_t *language;
        const char16_t *note;
        const char *picture;
    } languages[] = {{u"简体中文", u"停留时间最长 51 秒", "stay-limit-zh.png"},
                     {u"English", u"The longest stay is 51 s", "stay-limit-en.png"},
                     {u"繁體中文", u"停留時間最長 51 秒", "stay-limit-zh_TW.png"}};
    for (const auto &l : languages) {
        SCOPED_TRACE(QString::fromUtf16(l.language).toStdString());
        SwitchLanguage(QString::fromUtf16(l.language));
        for (const bool byEnter : {true, false}) {
            SCOPED_TRACE(byEnter ? "Enter" : "Tab");
            Select(Node(0, 0, 0));
            Region(0).DisplayInfo().SetDelay(3);
            Select(Node(0, 0, 1));
            Select(Node(0, 0, 0));
            ASSERT_EQ(stay->Value(), 3);
            TypeInto(stay->Edit(), QStringLiteral("60"));
            QTest::keyClick(stay->Edit(), byEnter ? Qt::Key_Return : Qt::Key_Tab);
            EXPECT_EQ(stay->Edit()->text(), QString::number(limit));
            EXPECT_EQ(Region(0).DisplayInfo().GetDelay(), limit) << "the region took another value than the field shows";
            EXPECT_TRUE(ui_wait::WaitFor([] { return QToolTip::isVisible(); }, 10000));
            EXPECT_TRUE(QToolTip::text().contains(QString::fromUtf16(l.note))) << QToolTip::text().toStdString();
            if (byEnter) {
                SavePicture(QLatin1String(l.picture));
                // The tip is a window of its own: its picture beside the window's.
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (top->objectName() == QLatin1String("qtooltip_label") && top->isVisible() && !qgetenv("PAVIX_UI_PICTURES").isEmpty())
                        top->grab().save(QString::fromLocal8Bit(qgetenv("PAVIX_UI_PICTURES")) + QStringLiteral("/tip-")
                                         + QLatin1String(l.picture));
            }
            QToolTip::hideText();
            ASSERT_TRUE(ui_wait::WaitFor([] { return !QToolTip::isVisible(); }, 10000));
        }
        // A digit typed over a selection that would pass the limit is refused, and said so.
        stay->Edit()->setFocus();
        stay->Edit()->setText(QStringLiteral("5"));
        stay->Edit()->selectAll();
        QTest::keyClick(stay->Edit(), Qt::Key_9);
        EXPECT_EQ(stay->Edit()->text(), QStringLiteral("9"));
        stay->Edit()->setText(QStringLiteral("50"));
        stay->Edit()->setSelection(1, 1);
        QTest::keyClick(stay->Edit(), Qt::Key_9);
        EXPECT_EQ(stay->Edit()->text(), QStringLiteral("50")) << "59 passes the limit";
        EXPECT_TRUE(ui_wait::WaitFor([] { return QToolTip::isVisible(); }, 10000));
        EXPECT_TRUE(QToolTip::text().contains(QString::fromUtf16(l.note))) << QToolTip::text().toStdString();
        QToolTip::hideText();
        ASSERT_TRUE(ui_wait::WaitFor([] { return !QToolTip::isVisible(); }, 10000));
        // A stay stored beyond the limit shows as the limit, not as the field's last number.
        Select(Node(0, 0, 1));
        EXPECT_EQ(stay->Edit()->text(), QString::number(limit));
        EXPECT_EQ(Region(1).DisplayInfo().GetDelay(), 60) << "showing a region changes nothing of it";
    }
}

TEST_F(FieldLimitsTest, AFaceThatIsNotInstalledShowsTheFaceItIsDrawnWith)
{
    const QString substitute = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    ASSERT_FALSE(substitute.isEmpty());
    OpenRegions({2, 5});
    SwitchLanguage(QStringLiteral("English"));
    // New regions of the English language file take its default face, "Arial".
    const struct
    {
        int kind;
        const char *frame;
        const char *picture;
    } kinds[] = {{2, "frmOptionClock", "face-clock-en.png"}, {5, "frmOptionTiming", "face-timer-en.png"}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.frame);
        Select(Node(0, 0));
        TRegionInfo *added = m_form->AddRegion(k.kind, true);
        ASSERT_NE(added, nullptr);
        QCoreApplication::processEvents();
        TFrameOptionBase *frame = m_form->PropertyPanel().OptionFrame(QLatin1String(k.frame));
        ASSERT_NE(frame, nullptr);
        auto *face = frame->findChild<QComboBox *>(QStringLiteral("cmbFontName"));
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->currentText().isEmpty()) << "the face box is empty";
        EXPECT_EQ(face->currentText(), substitute);
        SavePicture(QLatin1String(k.picture));
    }
}

} // namespace
