// The picture editor: fitting into the region, exact quarter turns and mirrors, the
// threshold controls and the colour rules, and "确定" writing a file of its own.
#include "../MainFormFixture.h"

#include "PeakMemory.h"
#include "TestGif.h"
#include "TestPng.h"
#include "controls/uUpDown.h"
#include "picture/PicEditMainForm.h"
#include "picture/uPicEditImage.h"
#include "uProjectFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

using namespace ui_fixture;

namespace {

// A picture whose pixels are all different, so a moved pixel shows where it came from.
QImage Numbered(int width, int height)
{
    // Red carries the column and green the row: pixel (3, 2) is (130, 90, 7). qRgb keeps eight
    // bits of a channel and 32 steps of 40 make 1280, a multiple of 256, so colours are distinct
    // up to 32 x 32 and repeat beyond that. Larger pictures made here serve for their size alone.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(10 + x * 40, 10 + y * 40, 7));
    return image;
}

} // namespace

// Open writes a picture to disk and puts a new editor on it, Control reaches that editor's widgets
// by object name, and Save presses the button and reads the written file back. m_editor carries
// the state between them, so Open comes before Control and Save.
class PicEditTest : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        QDir().mkpath(m_pictures.path());
    }
    // The editor on a picture of the user's folder, shown as the frame shows it.
    TFormPicEdit &Open(const QImage &picture, const QSize &area, int colorMode)
    {
        // The name is fixed, so a second Open in one test overwrites the file, and the save test
        // counts on "mine" when it expects "mine.bmp".
        m_file = m_pictures.path() + QStringLiteral("/mine.png");
        EXPECT_TRUE(picture.save(m_file));
        // The new editor is built before the assignment destroys the previous one. References from
        // an earlier Open and pointers from an earlier Control are dangling afterwards, so tests
        // that loop over cases look their widgets up again.
        m_editor = std::make_unique<TFormPicEdit>();
        // The region lies at (5, 7) rather than at the origin. The preview test still expects
        // Image1 at (1, 1), so the region's place on the screen must not shift the layout.
        EXPECT_TRUE(m_editor->OpenPicture(m_file, QRect(QPoint(5, 7), area), colorMode));
        m_editor->show();
        return *m_editor;
    }
    // Both the type and the object name have to match; otherwise findChild returns null, which
    // callers do not check.
    template <typename T> T *Control(const char *name) { return m_editor->findChild<T *>(QLatin1String(name)); }
    // Types into an edit and confirms it with Enter.
    void TypeAndEnter(QLineEdit *edit, const QString &text)
    {
        // Keys are sent one by one instead of calling setText, so the edit's own input handling
        // decides what gets in. An empty text leaves the edit cleared and just confirms it.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Picks the next item of a list with the keyboard.
    static void KeyDown(QComboBox *combo) { QTest::keyClick(combo, Qt::Key_Down); }
    static void KeyUp(QComboBox *combo) { QTest::keyClick(combo, Qt::Key_Up); }
    // A file that cannot be read gives a null QImage of size 0 x 0. Callers therefore assert the
    // size before they look at pixels.
    QImage Save()
    {
        QTest::mouseClick(Control<QPushButton>("btnSave"), Qt::LeftButton);
        return QImage(m_editor->SavedFile());
    }

    QTemporaryDir m_pictures;
    QString m_file;
    // Declared after m_pictures and so destroyed before it: the editor is gone by the time its
    // picture folder is removed.
    std::unique_ptr<TFormPicEdit> m_editor;
};

TEST_F(PicEditTest, QuarterTurnsAndMirrorsMovePixelsExactly)
{
    const QImage source = Numbered(4, 3);
    // The size and two opposite corners are enough to tell the turns from one another and from a
    // mirror. At 90 the 4 x 3 picture becomes 3 x 4, and its bottom-left pixel (0, 2) lands at the
    // top left; at 270 it is the top-right pixel (3, 0). 450 has to give the same as 90, and both
    // 0 and 360 leave the picture as it is.
    const struct
    {
        int Angle = 0;
        QSize Size;
        QPoint TopLeftFrom; // the source pixel that lands at the top left
        QPoint BottomRightFrom;
    } cases[] = {
        {90, QSize(3, 4), QPoint(0, 2), QPoint(3, 0)},
        {180, QSize(4, 3), QPoint(3, 2), QPoint(0, 0)},
        {270, QSize(3, 4), QPoint(3, 0), QPoint(0, 2)},
        {360, QSize(4, 3), QPoint(0, 0), QPoint(3, 2)},
        {450, QSize(3, 4), QPoint(0, 2), QPoint(3, 0)},
        {0, QSize(4, 3), QPoint(0, 0), QPoint(3, 2)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Angle);
        const QImage turned = TPicEditImage::Turn(source, c.Angle);
        // Asserted rather than expected, because the pixel reads below take their coordinates from
        // the expected size.
        ASSERT_EQ(turned.size(), c.Size);
        EXPECT_EQ(turned.pixel(0, 0), source.pixel(c.TopLeftFrom));
        EXPECT_EQ(turned.pixel(c.Size.width() - 1, c.Size.height() - 1), source.pixel(c.BottomRightFrom));
    }
    // Compares the whole picture, not just corners: a quarter turn and its opposite must lose
    // nothing, neither a pixel nor the format.
    EXPECT_EQ(TPicEditImage::Turn(TPicEditImage::Turn(source, 90), 270), source);
    // The first flag swaps left and right, the second top and bottom: (3, 0) comes to the top left
    // in one case, (0, 2) in the other.
    const QImage mirrored = TPicEditImage::Mirror(source, true, false);
    EXPECT_EQ(mirrored.pixel(0, 0), source.pixel(3, 0));
    EXPECT_EQ(TPicEditImage::Mirror(source, false, true).pixel(0, 0), source.pixel(0, 2));
}

TEST_F(PicEditTest, TurnListTurnsTheWorkingPicture)
{
    const QImage source = Numbered(4, 3);
    TFormPicEdit &editor = Open(source, QSize(40, 30), 2);
    auto *reverse = Control<QComboBox>("cbbReverse");
    // The list already stands on a turn when the editor opens, but that item has not been applied:
    // the angle is still 0.
    EXPECT_EQ(reverse->currentIndex(), 0) << "starts on 左旋90度";
    EXPECT_EQ(editor.Angle(), 0);
    KeyDown(reverse); // 右旋90度
    EXPECT_EQ(editor.Angle(), 90);
    ASSERT_EQ(editor.Working().size(), QSize(3, 4));
    EXPECT_EQ(editor.Working().pixel(0, 0), source.pixel(0, 2)) << "the source's bottom-left";
    KeyUp(reverse); // 左旋90度
    // Turns add up and are not reduced to one circle. A left turn counts as 270, so 90 + 270 gives
    // 360, and the next right turn gives 450. The mirror that follows leaves the angle alone.
    EXPECT_EQ(editor.Angle(), 360);
    EXPECT_EQ(editor.Working().convertToFormat(QImage::Format_RGB32), source);
    KeyDown(reverse);
    KeyDown(reverse); // 右旋90度, then 水平翻转
    EXPECT_EQ(editor.Working().size(), QSize(3, 4));
    EXPECT_EQ(editor.Angle(), 450);
    // The top row after the right turn comes from (0, 2), (0, 1), (0, 0). Mirroring reverses it,
    // so (0, 0) is now at the left. Mirroring first and turning afterwards would put another pixel
    // here.
    EXPECT_EQ(editor.Working().pixel(0, 0), source.pixel(0, 0)) << "turned right, then mirrored";
}

TEST_F(PicEditTest, PreviewTakesTheRegionSizeUpToItsArea)
{
    // Shape2 takes the region's size up to 358 x 98. Image1 is the picture fitted to that, less
    // one pixel on each side: 400 x 200 fits as 196 x 98 and shows as 194 x 96, while 64 x 32
    // needs no shrinking and shows as 62 x 30.
    const struct
    {
        QSize Region;
        QSize Shape2;
        QRect Image1; // "原图" of a picture of the region's own aspect
    } cases[] = {
        {QSize(400, 200), QSize(358, 98), QRect(1, 1, 194, 96)},
        {QSize(64, 32), QSize(64, 32), QRect(1, 1, 62, 30)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Region.width());
        Open(Numbered(c.Region.width(), c.Region.height()), c.Region, 2);
        EXPECT_EQ(Control<QWidget>("Shape2")->size(), c.Shape2);
        EXPECT_EQ(Control<QLabel>("Image1")->geometry(), c.Image1);
    }
    // The fit modes, in list order, for a picture twice as wide as high in a 64 x 32 area.
    Open(Numbered(20, 5), QSize(64, 32), 2);
    auto *size = Control<QComboBox>("cbbSize");
    // The 20 x 5 picture is 64 x 16 when it keeps its aspect, which leaves 62 x 14 inside the
    // border. The modes that fill the area give 62 x 30.
    const QSize fitted[] = {{62, 14}, {62, 30}, {62, 14}, {62, 30}};
    for (int mode = 0; mode < 4; ++mode) {
        size->setFocus();
        // Mode 0 is what the list starts on, so the first round checks it without a key.
        if (mode > 0)
            KeyDown(size);
        EXPECT_EQ(Control<QLabel>("Image1")->size(), fitted[mode]) << mode;
        EXPECT_EQ(Control<QLabel>("Image1")->pos(), QPoint(1, 1));
    }
}

TEST_F(PicEditTest, ThresholdsFollowTheColourRules)
{
    // With the thresholds at their starting 128, a channel passes from 128 upwards and fails at
    // 127. Mode 1 judges red and green separately and ignores blue. Mode 0 lights red if all three
    // channels pass and is black otherwise. Mode 2 changes nothing. With green unticked in mode 0,
    // green has to be 255 to pass, so 254 fails.
    const struct
    {
        const char *Name;
        int ColorMode;
        bool GreenTicked;
        QRgb In;
        QRgb Out;
    } cases[] = {
        {"double, red only", 1, true, qRgb(200, 100, 50), qRgb(255, 0, 0)},
        {"double, red and green", 1, true, qRgb(200, 200, 50), qRgb(255, 255, 0)},
        {"double, blue never", 1, true, qRgb(100, 100, 250), qRgb(0, 0, 0)},
        {"single, every channel high", 0, true, qRgb(128, 128, 128), qRgb(255, 0, 0)},
        {"single, one channel low", 0, true, qRgb(200, 127, 200), qRgb(0, 0, 0)},
        {"single, green unticked needs 255", 0, false, qRgb(200, 254, 200), qRgb(0, 0, 0)},
        {"single, green unticked at 255", 0, false, qRgb(200, 255, 200), qRgb(255, 0, 0)},
        {"full colour unchanged", 2, true, qRgb(12, 200, 99), qRgb(12, 200, 99)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // One pixel in a region of one pixel: no scaling can blend colours, so the saved pixel
        // shows the rule alone.
        QImage picture(1, 1, QImage::Format_RGB32);
        picture.setPixel(0, 0, c.In);
        Open(picture, QSize(1, 1), c.ColorMode);
        // The box starts ticked, so a single click unticks it. The check that follows would catch
        // a different starting state.
        if (!c.GreenTicked)
            QTest::mouseClick(Control<QCheckBox>("chkGreen"), Qt::LeftButton);
        EXPECT_EQ(Control<QCheckBox>("chkGreen")->isChecked(), c.GreenTicked);
        const QImage saved = Save();
        ASSERT_EQ(saved.size(), QSize(1, 1));
        EXPECT_EQ(saved.pixel(0, 0) & 0xFFFFFF, c.Out & 0xFFFFFF);
    }
}

TEST_F(PicEditTest, ThresholdEditsTakeDigitsAndClampOnEnter)
{
    Open(Numbered(4, 3), QSize(40, 30), 1);
    auto *edit = Control<QLineEdit>("edtRed");
    auto *track = Control<QSlider>("TrackBar3");
    EXPECT_EQ(edit->text(), QStringLiteral("128"));
    EXPECT_EQ(track->value(), 128);
    // 300 is above the range and comes back as 255, in the edit and on the slider alike.
    TypeAndEnter(edit, QStringLiteral("300"));
    EXPECT_EQ(edit->text(), QStringLiteral("255"));
    EXPECT_EQ(track->value(), 255);
    TypeAndEnter(edit, QStringLiteral("4a0"));
    EXPECT_EQ(edit->text(), QStringLiteral("40")) << "letters are refused";
    EXPECT_EQ(track->value(), 40);
    TypeAndEnter(edit, QString());
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
    EXPECT_EQ(track->value(), 40) << "no number: only the edit changes";
    // The slider and the arrows write the edit.
    track->setFocus();
    // End takes the slider from 40 to its maximum, 255, and one click on the down arrow then gives
    // 254. The edit has to follow both ways, and the slider has to follow the arrow.
    QTest::keyClick(track, Qt::Key_End);
    EXPECT_EQ(edit->text(), QStringLiteral("255"));
    QTest::mouseClick(Control<TUpDown>("UpDown7")->DownButton(), Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("254"));
    EXPECT_EQ(track->value(), 254);
}

TEST_F(PicEditTest, SaveWritesANewFileAtTheRegionSizeAndLeavesThePickedOneAlone)
{
    // A picture twice as wide as high in a 64 x 64 region: "原图" fills the top half.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(qRgb(0, 255, 0));
    TFormPicEdit &editor = Open(picture, QSize(64, 64), 2);
    const QByteArray before = ReadBytes(m_file);
    QString told;
    editor.SetOnSaved([&](TFormPicEdit &, const QString &file) { told = file; });
    const QImage saved = Save();
    EXPECT_EQ(ReadBytes(m_file), before) << "the picked file is untouched";
    EXPECT_EQ(told, editor.SavedFile());
    EXPECT_TRUE(ProjectFiles::IsInsideProjectFolder(told)) << told.toStdString();
    EXPECT_EQ(QFileInfo(told).fileName(), QStringLiteral("mine.bmp"));
    // A bitmap file starts with the letters BM, so this tests the content and not just the file's
    // extension.
    EXPECT_EQ(ReadBytes(told).left(2), QByteArrayLiteral("BM"));
    ASSERT_EQ(saved.size(), QSize(64, 64)) << "LED size, not the preview's";
    EXPECT_EQ(saved.pixel(10, 10), qRgb(0, 255, 0));
    EXPECT_EQ(saved.pixel(10, 40), qRgb(0, 0, 0));
    EXPECT_EQ(BoxTexts(), std::vector<QString>{QStringLiteral("保存成功")});
    // A second "确定" writes its own file again; a file of that name is never taken.
    Save();
    EXPECT_EQ(editor.SavedFile(), told);
    // A second editor on the same picked file finds "mine.bmp" taken by the first and has to
    // number its own. It is never shown, so the handler is called directly instead of through a
    // mouse click.
    TFormPicEdit other;
    ASSERT_TRUE(other.OpenPicture(m_file, QRect(0, 0, 8, 8), 2));
    other.btnSaveClick();
    EXPECT_EQ(QFileInfo(other.SavedFile()).fileName(), QStringLiteral("mine.1.bmp"));
}

TEST_F(PicEditTest, MissingOrUnreadableFileOpensNothing)
{
    TFormPicEdit editor;
    EXPECT_FALSE(editor.OpenPicture(m_pictures.path() + QStringLiteral("/none.png"), QRect(0, 0, 8, 8), 2));
    const QString damaged = m_pictures.path() + QStringLiteral("/damaged.png");
    // The bytes begin like a PNG signature and then go wrong, so the name and the first bytes
    // promise a picture that cannot be decoded.
    WriteBytes(damaged, QByteArrayLiteral("\x89PNG broken"));
    EXPECT_FALSE(editor.OpenPicture(damaged, QRect(0, 0, 8, 8), 2));
    // The same editor has refused two files by now, and neither may leave its name behind.
    EXPECT_TRUE(editor.FileName().isEmpty());
}

// Small files of large pictures cost the editor no more than their decoded frame at the
// reader's limit, and one that can be decoded smaller comes at the region's size; what
// the editor makes of them still shows the picture (red left, blue right).
TEST_F(PicEditTest, ALargePictureInASmallFileCostsWhatTheRegionShows)
{
    // Halves marks the pictures whose left is red and whose right is blue; the colour checks are
    // made for those alone.
    struct Case
    {
        const char *What;
        QByteArray Bytes;
        QSize Declared;
        bool Halves;
    };
    // clang-format off
    const Case cases[] = {
        {"62 bytes of GIF declaring 5792 x 5792", MakeSparseGif({5792, 5792}, 1), {5792, 5792}, false},
        {"a PNG of 5800 x 5700 at 8 bits a channel", TestLargePng({5800, 5700}, 8, 0xFFFF0000, 0xFF0000FF),
         {5800, 5700}, true},
        {"a PNG of 4000 x 4000 at 16 bits a channel", TestLargePng({4000, 4000}, 16, 0xFFFF0000, 0xFF0000FF),
         {4000, 4000}, true},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_LT(c.Bytes.size(), 1 << 20);
        m_file = m_pictures.path() + QStringLiteral("/large.picture");
        WriteBytes(m_file, c.Bytes);
        // The previous editor goes before measuring starts, so the memory it held is not mixed up
        // with the growth of the next one.
        m_editor.reset();
        const TPeakMemory peak;
        if (!peak.Available())
            GTEST_SKIP() << "peak memory cannot be measured here: the editor's memory bound is NOT tested";
        m_editor = std::make_unique<TFormPicEdit>();
        ASSERT_TRUE(m_editor->OpenPicture(m_file, QRect(0, 0, 64, 32), 2));
        m_editor->show();
        // Lets the shown editor handle its pending events first, so that their cost is part of the
        // growth read next.
        QCoreApplication::processEvents();
        const qint64 growth = peak.GrowthMB();
        EXPECT_LT(growth, 256);
        std::printf("    %s: %lld MB\n", c.What, static_cast<long long>(growth));
        const QImage saved = Save();
        ASSERT_EQ(saved.size(), QSize(64, 32));
        if (c.Halves) {
            // "原图" keeps the aspect: the picture is as high as the region.
            const QSize fitted = TPicEditImage::FitSize(c.Declared, QSize(64, 32), TPicEditImage::fitOriginal);
            EXPECT_EQ(saved.pixel(1, 16), qRgb(255, 0, 0));
            EXPECT_EQ(saved.pixel(fitted.width() - 2, 16), qRgb(0, 0, 255));
            EXPECT_EQ(saved.pixel(63, 16), qRgb(0, 0, 0));
        }
    }
}

// How a picture was put on black before it was done in place.
QImage PicEditPaintedOnBlack(const QImage &picture)
{
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::black);
    // The painter is a temporary that ends with this statement, so the drawing is finished before
    // the image is returned.
    QPainter(&opaque).drawImage(0, 0, picture);
    return opaque;
}

TEST(PicEditImage, APictureGoesOnBlackAsWhenItWasPaintedThere)
{
    QImage picture(256, 64, QImage::Format_ARGB32);
    // Alpha is y * 4 + (x & 3): 64 rows of four values cover 0 to 255, from fully transparent in
    // row 0 to fully opaque at (3, 63). Together with the changing red and green this compares the
    // rounding of the blend over the whole alpha range.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba((x * 3) & 0xFF, (y * 4 + x) & 0xFF, 200, y * 4 + (x & 3)));
    // copy() has pixels of its own. A plain assignment would share them with picture, and a write
    // into the shared data would then go unnoticed.
    const QImage lent = picture.copy();
    const QImage opaque = TPicEditImage::Opaque(picture);
    EXPECT_EQ(opaque.format(), QImage::Format_RGB32);
    EXPECT_EQ(opaque, PicEditPaintedOnBlack(picture));
    EXPECT_EQ(picture, lent) << "a picture lent is left as it was";
    // The same must hold for a format without alpha, where there is nothing to blend and just the
    // format changes.
    const QImage plain = picture.convertToFormat(QImage::Format_RGB888);
    EXPECT_EQ(TPicEditImage::Opaque(plain), PicEditPaintedOnBlack(plain));
}
