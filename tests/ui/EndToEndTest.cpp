// A new user's whole session: a fresh home, a new project with one region of every kind, an
// animated background and borders, a preview, save and reopen, then the card files sent to
// a virtual card over UDP loopback and exported to a folder standing in for a removable
// drive. Pictures of every state go to $PAVIX_UI_PICTURES (or the temporary home).
#include "MainFormFixture.h"

#include "../cardfiles/CardWordsPicture.h"

#include "VirtualCard.h"
#include "VirtualCardUdp.h"
#include "publish/UsbForm.h"
#include "publish/uDialogSend.h"
#include "screen/uDialogMonitorSetting.h"
#include "matrices/uBinaryMatrixInfo.h"
#include "config/uCardModelInfo.h"
#include "uCardSnapshot.h"
#include "matrices/uMatrixType.h"
#include "matrices/uTypeMatrixPickerManager.h"
#include "regions/uFlashTextRegionInfo.h"
#include "regions/uPictureRegionInfo.h"
#include "regions/uTextRegionInfo.h"
#include "regions/uTimerRegionInfo.h"
#include "clock/uClockTextMaker.h"
#include "rtfeditor/uDialogRtfEditor.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

using namespace ui_fixture;

namespace {

void Pump(int ms)
{
    WaitFor([] { return false; }, ms);
}

const QString kRtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}"
                                    "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}"
                                    "\\pard\\cf1\\f0\\fs32 \\u27426?\\u36814?\\u20809?\\u20020? \\cf2 Welcome 2026\\par}");

} // namespace

class EndToEndTest : public MainFormTest
{
protected:
    void SavePicture(QWidget &widget, const QString &name)
    {
        const QByteArray folder = qgetenv("PAVIX_UI_PICTURES");
        const QString dir = folder.isEmpty() ? m_home.path() : QString::fromLocal8Bit(folder);
        QDir().mkpath(dir);
        // As the user sees it: after the layouts that the last texts asked for.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QImage picture = widget.grab().toImage();
        ASSERT_FALSE(picture.isNull());
        ASSERT_TRUE(picture.save(dir + QLatin1Char('/') + name)) << name.toStdString();
    }

    QToolButton *Button(const char *name) { return ui_fixture::FormButton(*m_form, QLatin1String(name)); }
    void Click(const char *name)
    {
        QToolButton *button = Button(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void ClickCheck(const char *name)
    {
        auto *check = m_form->findChild<QCheckBox *>(QLatin1String(name));
        ASSERT_NE(check, nullptr) << name;
        ASSERT_TRUE(check->isVisible() && check->isEnabled()) << name;
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
        QCoreApplication::processEvents();
    }
    // Opens a menu of the menu bar and clicks one of its entries, as the user does.
    void ChooseFromMenu(const char *menuName, const char *actionName)
    {
        auto *menu = m_form->findChild<QMenu *>(QLatin1String(menuName));
        ASSERT_NE(menu, nullptr) << menuName;
        QAction *action = m_form->Action(QLatin1String(actionName));
        ASSERT_NE(action, nullptr) << actionName;
        menu->popup(m_form->mapToGlobal(QPoint(10, 30)));
        ASSERT_TRUE(WaitFor([&] { return menu->isVisible(); }, 2000));
        const QRect place = menu->actionGeometry(action);
        ASSERT_TRUE(place.isValid()) << actionName << " is not in " << menuName;
        QTest::mouseClick(menu, Qt::LeftButton, {}, place.center());
        QCoreApplication::processEvents();
    }
    // A shortcut typed while the project tree has the keyboard, as after a click in it.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        Tree().setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(&Tree(), static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::processEvents();
    }
    // Three times as large, to look at the LEDs.
    void SaveLedPicture(const QImage &picture, const QString &name)
    {
        const QByteArray folder = qgetenv("PAVIX_UI_PICTURES");
        const QString dir = folder.isEmpty() ? m_home.path() : QString::fromLocal8Bit(folder);
        picture.scaled(picture.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .save(dir + QLatin1Char('/') + name);
    }
    void SaveRegionPictures(const QString &prefix)
    {
        for (int i = 0; i < Program().Regions().Count(); ++i) {
            QWidget *canvas = m_form->MonitorFrame()->CanvasOf(&Region(i));
            ASSERT_NE(canvas, nullptr) << i;
            SaveLedPicture(canvas->grab().toImage(), QStringLiteral("%1-region%2.png").arg(prefix).arg(i));
        }
    }
    TProgramInfo &Program() { return *m_form->Screens()[0]->Programs()[0]; }
    TRegionInfo &Region(int index) { return *Program().Regions()[index]; }
};

TEST_F(EndToEndTest, ANewUserBuildsPreviewsSavesSendsAndExportsAProject)
{
    VirtualCard card;
    VirtualCardUdp endpoint(card);
    if (!endpoint.IsListening())
        GTEST_SKIP() << "the virtual card could not listen on UDP loopback";

    TMainForm &form = Form(false);
    form.SetScreenParamsEditor(&TdlgMonitorSetting::EditScreenParams);
    form.SetCardTimeoutUnitMs(1000); // the card answers at once: a loaded machine must not turn that into a re-send
    form.resize(1280, 860);
    ShowAndOpen(form);
    SavePicture(form, QStringLiteral("e2e-01-first-start.png"));

    // A new project: its screen comes from the screen-parameter dialog.
    bool screenDialogShown = false;
    OnModal<TdlgMonitorSetting>([&](TdlgMonitorSetting &dialog) {
        screenDialogShown = true;
        SavePicture(dialog, QStringLiteral("e2e-01-screen-dialog.png"));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    });
    ChooseFromMenu("mnuFile", "ActionNewProject");
    EXPECT_TRUE(screenDialogShown);
    ASSERT_EQ(form.Screens().Count(), 1);
    EXPECT_EQ(form.ProjectFileName(), form.NewProjectName());
    TLedFactory &screen = *form.Screens()[0];

    // A program, then one region of every kind from the tool bar and the shortcuts.
    Click("ToolButtonAddProgram");
    ASSERT_EQ(screen.Programs().Count(), 1);
    Click("ToolButtonAddText");
    // A new picture region opens the RTF editor at once; closed untouched, it adds nothing.
    OnModal<TDlgRtfEditor>([](TDlgRtfEditor &editor) { editor.reject(); });
    Click("ToolButtonAddPicture");
    Click("ToolButtonAddClock");
    Click("ToolButtonAddWatch");
    Click("ToolButtonAddTiming");
    Key(Qt::Key_8); // temperature has no tool button
    Click("ToolButtonAddFlashText");
    {
        QStringList made;
        for (int i = 0; i < Program().Regions().Count(); ++i)
            made << QString::number(static_cast<int>(Region(i).Kind()));
        ASSERT_EQ(Program().Regions().Count(), 7) << "a region of every kind: " << made.join(QLatin1Char(' ')).toStdString();
    }
    const TRegionKind kinds[] = {TRegionKind::Text, TRegionKind::Picture, TRegionKind::Clock, TRegionKind::Watch,
                                 TRegionKind::Timing, TRegionKind::Tempreture, TRegionKind::FlashText};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Region(i).Kind(), kinds[i]) << i;
    EXPECT_EQ(Tree().currentItem(), Node(0, 0, 6)) << "the last added region is chosen";

    // A border around the program, from its panel, then the regions side by side inside it.
    Select(Node(0, 0));
    ClickCheck("chkFlashBorderEnabled");
    ASSERT_TRUE(Program().FlashBorder().Enabled());
    const QRect inner = Program().GetInnerRect();
    const int side = qMin(inner.height(), inner.width() / 8);
    for (int i = 0; i < 7; ++i) {
        TRegionBaseInfo &base = Region(i).BaseInfo();
        base.SetX(inner.left() + (i == 0 ? 0 : side * (i + 1)));
        base.SetY(inner.top());
        base.SetWidth(i == 0 ? 2 * side : side);
        base.SetHeight(side);
    }
    auto &text = static_cast<TTextRegionInfo &>(Region(0));
    text.SetRtf(kRtf);
    text.UpdateContent();
    const QString pictureFile = m_home.path() + QStringLiteral("/sign.png");
    {
        QImage sign(side, side, QImage::Format_ARGB32);
        sign.fill(Qt::black);
        QPainter painter(&sign);
        painter.setPen(QPen(Qt::red, 3));
        painter.drawEllipse(sign.rect().adjusted(4, 4, -4, -4));
        painter.fillRect(QRect(side / 2 - 4, 8, 8, side - 16), Qt::green);
        painter.end();
        ASSERT_TRUE(sign.save(pictureFile));
    }
    auto &picture = static_cast<TPictureRegionInfo &>(Region(1));
    ASSERT_NE(picture.AddItem(rtPicture, pictureFile, true, false), nullptr);
    picture.UpdateContent();
    auto &flash = static_cast<TFlashTextRegionInfo &>(Region(6));
    flash.SetText(QStringLiteral("炫动 Flash"));
    flash.UpdateContent();
    // A border on the text region too, and an animated background behind.
    Select(Node(0, 0, 0));
    ClickCheck("chkFlashBorderEnabled");
    ASSERT_TRUE(Region(0).GetFlashBorder().Enabled());
    Select(Node(0, 0));
    Click("ToolButtonAddAmimateBackground");
    Program().SetEnabledDynamicBackground(true);
    Program().SetDynamicBackgroundStyle(2);
    EXPECT_TRUE(form.Modified());
    Tree().expandAll();
    Select(Node(0, 0, 0));
    SavePicture(form, QStringLiteral("e2e-02-every-region-zh.png"));
    SaveRegionPictures(QStringLiteral("e2e-02"));

    // A few frames of the preview, then back to editing.
    Click("ToolButtonPreview");
    EXPECT_TRUE(screen.Previewing());
    Pump(700);
    SavePicture(form, QStringLiteral("e2e-03-preview.png"));
    SaveRegionPictures(QStringLiteral("e2e-03"));
    Click("ToolButtonPreview");
    EXPECT_FALSE(screen.Previewing());

    // The first save asks for a file.
    const QString file = ProjectPath(QStringLiteral("商店 shop.qdp"));
    m_dialogs->Push(file);
    Key(Qt::Key_S);
    ASSERT_EQ(form.ProjectFileName(), file);
    EXPECT_FALSE(form.Modified());
    EXPECT_EQ(BoxCount(), 0) << (BoxCount() ? BoxTexts().front().toStdString() : std::string());

    // The next start opens it again, with everything in it.
    m_form.reset();
    QCoreApplication::processEvents();
    TMainForm &again = Form();
    again.SetCardTimeoutUnitMs(1000); // the card answers at once: a loaded machine must not turn that into a re-send
    again.resize(1280, 860);
    ASSERT_EQ(again.ProjectFileName(), file);
    ASSERT_EQ(again.Screens().Count(), 1);
    ASSERT_EQ(Program().Regions().Count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Region(i).Kind(), kinds[i]) << i;
    EXPECT_EQ(static_cast<TTextRegionInfo &>(Region(0)).Rtf(), kRtf);
    EXPECT_EQ(static_cast<TFlashTextRegionInfo &>(Region(6)).Text(), QStringLiteral("炫动 Flash"));
    EXPECT_EQ(static_cast<TPictureRegionInfo &>(Region(1)).Items().Count(), 1);
    EXPECT_TRUE(Region(0).GetFlashBorder().Enabled());
    EXPECT_TRUE(Program().FlashBorder().Enabled());
    EXPECT_TRUE(Program().EnabledDynamicBackground());
    EXPECT_EQ(Program().DynamicBackgroundStyle(), 2);
    EXPECT_EQ(Region(3).BaseInfo().X(), inner.left() + side * 4);
    Tree().expandAll();
    Select(Node(0, 0, 0));
    SavePicture(again, QStringLiteral("e2e-04-reopened.png"));

    // Sent to the card over UDP loopback.
    TLedFactory &opened = *again.Screens()[0];
    TCommunicationParameter &link = opened.MonitorInfo().CommunicationParameter();
    link.SetProtocolType(TProtocolType::Udp);
    link.SetDelay(1);
    link.NetWorkParameter().SetIp(endpoint.Address());
    link.NetWorkParameter().SetPort(endpoint.Port());
    const QString model = opened.MonitorInfo().ControlCardInfo().Model();
    card.SetCardInfoReply(QStringLiteral("P%1,V3.0,D8388608,S20261216,").arg(model).toLatin1());
    Select(Node(0));
    QString sendLog;
    bool sendFailed = true;
    OnModal<TDlgSend>([&](TDlgSend &send) {
        WaitFor([&] { return send.Busy(); }, 5000);
        SavePicture(send, QStringLiteral("e2e-05-send.png"));
        WaitFor([&] { return !send.Busy(); }, 60000);
        sendLog = send.findChild<QPlainTextEdit *>(QStringLiteral("MemoStatus"))->toPlainText();
        sendFailed = send.SendFailed();
        SavePicture(send, QStringLiteral("e2e-06-sent.png"));
        // A successful send closes its dialog by itself; a failed one waits for the user.
        if (!WaitFor([&] { return !send.isVisible(); }, 2000))
            send.reject();
    });
    Click("ToolButtonSend");
    EXPECT_FALSE(sendFailed) << sendLog.toStdString();
    const QMap<QString, QByteArray> sent = card.Files();
    EXPECT_TRUE(sent.contains(QStringLiteral("ALL.SCF"))) << QStringList(sent.keys()).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(sent.contains(opened.CardFileName())) << opened.CardFileName().toStdString();
    EXPECT_GE(sent.size(), 3) << "screen parameters, the container and the program's files";
    EXPECT_EQ(card.ProtocolErrors(), 0);

    // The first page of the text region (inside its border) and of the picture region as the
    // card gets it: the card shows it at the inner rectangle, and the canvas lights the LEDs
    // the card lights, there and nowhere else (a single-colour card lights what the canvas
    // draws in any colour).
    const struct
    {
        int Region;
        MatrixType Type;
    } pageChecks[] = {{0, MatrixType::mtText}, {1, MatrixType::mtTeleText}};
    for (const auto &check : pageChecks) {
        SCOPED_TRACE(check.Region);
        TCardScreen content = TCardSnapshot::ScreenOf(opened);
        TRegionInfo &region = Region(check.Region);
        const std::unique_ptr<BinaryMatrixInfo> built = TypeMatrixPickerManager::Instance().Pick(
            check.Type, TRegionSubject(region, Program()), content.PlaneCount(), content.Area(), content.Context);
        const auto *pages = dynamic_cast<const HyperTextMatrixInfo *>(built.get());
        ASSERT_NE(pages, nullptr);
        ASSERT_FALSE(pages->PageWords.empty());
        const TLedRect innerRect = region.GetInnerRect();
        const QRect inside(int(innerRect.X - region.GetX()), int(innerRect.Y - region.GetY()), int(innerRect.Width),
                           int(innerRect.Height));
        const int w = region.BaseInfo().Width();
        const int h = region.BaseInfo().Height();
        QImage onCard(w, h, QImage::Format_ARGB32);
        onCard.fill(0xFF000000u);
        QPainter(&onCard).drawImage(inside.topLeft(), CardWordsPicture(pages->PageWords.front(), inside.width(),
                                                                       inside.height(), content.PlaneCount()));
        // What the canvas paints under its border and editing frame.
        const QImage shown = region.ContentBitmap().convertToFormat(QImage::Format_ARGB32);
        SaveLedPicture(onCard, QStringLiteral("e2e-card-region%1-page0.png").arg(check.Region));
        SaveLedPicture(shown, QStringLiteral("e2e-canvas-region%1-page0.png").arg(check.Region));
        ASSERT_EQ(shown.size(), onCard.size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing += ((shown.pixel(x, y) & 0xFFFFFF) != 0) != ((onCard.pixel(x, y) & 0xFFFFFF) != 0);
        EXPECT_EQ(differing, 0) << "LEDs lit differently on the card and on the canvas";
    }
    EXPECT_GT(Region(0).GetInnerRect().X, Region(0).GetX()) << "the text region's page is checked inside a border";

    // The clock as the card shows it at a moment: its still image with the glyph of every
    // changing digit at its place, the second of a pair one glyph box further, and the
    // day's name at its place. It lights the LEDs the canvas lights at that moment.
    {
        auto &clock = static_cast<TClockRegionInfo &>(Region(2));
        // Wide enough for its date, day and time, for this check only.
        const QRect place(clock.BaseInfo().X(), clock.BaseInfo().Y(), clock.BaseInfo().Width(),
                          clock.BaseInfo().Height());
        clock.BaseInfo().SetX(inner.left());
        clock.BaseInfo().SetY(inner.top());
        clock.BaseInfo().SetWidth(qMin(inner.width(), 160));
        clock.BaseInfo().SetHeight(inner.height());
        TCardScreen content = TCardSnapshot::ScreenOf(opened);
        QImage shown;
        QDateTime moment;
        for (int attempt = 0; attempt < 5 && !moment.isValid(); ++attempt) {
            const QDateTime before = QDateTime::currentDateTime();
            clock.UpdateContent();
            shown = clock.ContentBitmap().convertToFormat(QImage::Format_ARGB32);
            if (QDateTime::currentDateTime().toSecsSinceEpoch() == before.toSecsSinceEpoch())
                moment = before;
        }
        ASSERT_TRUE(moment.isValid());
        const std::unique_ptr<BinaryMatrixInfo> built = TypeMatrixPickerManager::Instance().Pick(
            MatrixType::mtClock, TRegionSubject(clock, Program()), content.PlaneCount(), content.Area(), content.Context);
        const auto *info = dynamic_cast<const ClockBinaryMatrixInfo *>(built.get());
        ASSERT_NE(info, nullptr);
        const int planes = content.PlaneCount();
        const int w = clock.BaseInfo().Width();
        const int h = clock.BaseInfo().Height();
        QImage onCard = CardWordsPicture(info->StillWords, w, h, planes);
        {
            QPainter painter(&onCard);
            const auto glyph = [&](const DateTimeCharactersInfo &set, int index, int x, int y) {
                ASSERT_LT(std::size_t(index), set.GlyphWords.size());
                painter.drawImage(x, y,
                                  CardWordsPicture(set.GlyphWords[std::size_t(index)], set.GlyphWidth,
                                                   set.GlyphHeight, planes));
            };
            const auto digitsOf = [](const QString &text) {
                std::vector<int> digits;
                for (const QChar c : text)
                    if (c.isDigit())
                        digits.push_back(c.digitValue());
                return digits;
            };
            const auto pair = [&](const DateTimeCharactersInfo &set, const std::vector<int> &digits, std::size_t first,
                                  int x, int y) {
                ASSERT_LT(first + 1, digits.size());
                glyph(set, digits[first], x, y);
                glyph(set, digits[first + 1], x + set.GlyphWidth, y);
            };
            const TClockTexts texts = ClockMaker::GetClockTexts(clock, moment);
            if (clock.ShowDate()) {
                static const std::size_t orders[][4] = {{0, 2, 4, 6}, {4, 6, 0, 2}, {4, 6, 2, 0}, {0, 2, 4, 6}};
                const std::vector<int> digits = digitsOf(texts.Date);
                for (std::size_t i = 0; i < 4; ++i)
                    pair(info->DateChars, digits, orders[clock.DateFormatIndex()][i], info->DatePositions[2 * i],
                         info->DatePositions[2 * i + 1]);
            }
            if (clock.ShowWeek())
                glyph(info->WeekChars, moment.date().dayOfWeek() % 7, info->WeekPosition[0], info->WeekPosition[1]);
            if (clock.ShowTime()) {
                const std::vector<int> digits = digitsOf(texts.Time);
                for (std::size_t i = 0; 2 * i + 1 < digits.size() && i < 3; ++i)
                    pair(info->TimeChars, digits, 2 * i, info->TimePositions[2 * i], info->TimePositions[2 * i + 1]);
            }
        }
        SaveLedPicture(onCard, QStringLiteral("e2e-card-clock.png"));
        SaveLedPicture(shown, QStringLiteral("e2e-canvas-clock.png"));
        ASSERT_EQ(shown.size(), onCard.size());
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                differing += ((shown.pixel(x, y) & 0xFFFFFF) != 0) != ((onCard.pixel(x, y) & 0xFFFFFF) != 0);
        EXPECT_EQ(differing, 0) << "the clock's LEDs lit differently on the card and on the canvas";
        clock.BaseInfo().SetWidth(place.width());
        clock.BaseInfo().SetHeight(place.height());
        clock.BaseInfo().SetX(place.x());
        clock.BaseInfo().SetY(place.y());
    }

    // Exported to a folder standing in for a mounted FAT drive.
    QTemporaryDir stick;
    again.SetDriveLister([&] {
        return std::vector<TDlgUsbForm::TDrive>{
            {stick.path(), QStringLiteral("/dev/sdz1"), QStringLiteral("vfat"), QStringLiteral("STICK")}};
    });
    OnModal<TDlgUsbForm>([&](TDlgUsbForm &usb) {
        SavePicture(usb, QStringLiteral("e2e-07-usb.png"));
        QTest::mouseClick(usb.findChild<QPushButton *>(QStringLiteral("btnExport")), Qt::LeftButton);
        WaitFor([&] { return usb.Closable() && !usb.Making(); }, 60000);
        SavePicture(usb, QStringLiteral("e2e-08-exported.png"));
        usb.reject();
    });
    Click("ToolButtonExportToUsb");
    const QStringList written = QDir(stick.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_TRUE(written.contains(QStringLiteral("ALL.dcf")) && written.contains(QStringLiteral("ALL.rcf")))
        << written.join(QLatin1Char(' ')).toStdString();

    // The window and its about box in the other languages.
    const struct
    {
        const char16_t *Language;
        const char *Picture;
    } languages[] = {{u"English", "e2e-09-en"}, {u"繁體中文", "e2e-10-zh-Hant"}};
    for (const auto &language : languages) {
        QAction *chosen = nullptr;
        for (QAction *action : again.findChild<QMenu *>(QStringLiteral("mnuLanguage"))->actions()) {
            if (action->text() == QString::fromUtf16(language.Language))
                chosen = action;
        }
        ASSERT_NE(chosen, nullptr) << QString::fromUtf16(language.Language).toStdString();
        chosen->trigger();
        QCoreApplication::processEvents();
        Select(Node(0, 0, 1));
        SavePicture(again, QLatin1String(language.Picture) + QStringLiteral(".png"));
        bool aboutShown = false;
        OnModal<QDialog>([&](QDialog &about) {
            aboutShown = true;
            SavePicture(about, QLatin1String(language.Picture) + QStringLiteral("-about.png"));
            about.reject();
        });
        QMenuBar *bar = again.menuBar();
        const QRect place = bar->actionGeometry(again.Action(QStringLiteral("ActionShowDialogAbout")));
        ASSERT_TRUE(place.isValid());
        QTest::mouseClick(bar, Qt::LeftButton, {}, place.center());
        QCoreApplication::processEvents();
        EXPECT_TRUE(aboutShown);
    }
    EXPECT_EQ(BoxCount(), 0) << (BoxCount() ? BoxTexts().front().toStdString() : std::string());
}
