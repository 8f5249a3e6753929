/*
 * Sets up the GPRS cluster dialog with a project of three screens and three virtual terminals
 * reached through a loopback data centre. SetUp() registers the terminals, points the global
 * settings at the centre's port and builds the screens. A test then calls WriteTerminals(), which
 * stores the terminal list in the configuration, and Open(), which shows the dialog on the
 * project. The static helpers work the dialog by mouse through its child names, and Run() returns
 * once it is idle again.
 */
#pragma once

// The GPRS cluster dialog against three virtual terminals behind the loopback data centre,
// with a project of three screens the terminals show.
#include "../publish/CardDialogFixture.h"

#include "VirtualCardDataCentre.h"
#include "cluster/uColonyCardInfo.h"
#include "cluster/uDialogGprsColony.h"
#include "cluster/uGprsColonyCardGroupsInfo.h"
#include "cluster/uGprsColonySettingsInfo.h"
#include "regions/uRegionFactory.h"
#include "regions/uRegionInfo.h"
#include "transports/uGprsHelper.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <array>

class GprsColonyTest : public CardDialogTest
{
protected:
    // 0.6 s for a command, 2 s for an upload packet: the relays through the data centre are
    // in time on a loaded machine too, and a silent terminal's three sends stay short.
    static constexpr int kUnitMs = 100;
    const std::array<QString, 3> Ids = {u"13800000001"_qs, u"13800000002"_qs, u"13800000003"_qs};

    void SetUp() override
    {
        CardDialogTest::SetUp();
        // ASSERT ends only SetUp(), but gtest then skips the test body, so no test runs without
        // the data centre.
        ASSERT_TRUE(GprsHelper2::EnsureLoaded()) << "the loopback data-centre library was not found";
        ASSERT_TRUE(m_centre.IsListening());
        // Terminal 0 is missing here because the initialiser of m_centre has already registered
        // it.
        m_centre.AddTerminal(Ids[1], m_terminals[1]);
        m_centre.AddTerminal(Ids[2], m_terminals[2]);
        GprsColonySettingsInfo settings;
        settings.Ip = u"127.0.0.1"_qs;
        settings.Port = m_centre.Port();
        GprsColonySettingsInfo::SetGlobal(settings);
        for (int i = 0; i < 3; ++i)
            AddScreen(QStringLiteral("屏%1").arg(i + 1), 64, 16);
    }

    void TearDown() override
    {
        // The settings are global to the process, so they are reset before the next test can pick
        // up this centre's port.
        GprsColonySettingsInfo::SetGlobal({});
        CardDialogTest::TearDown();
    }

    TLedFactory &AddScreen(const QString &name, int width, int height)
    {
        auto screen = std::make_unique<TLedFactory>();
        TMonitorInfo &m = screen->MonitorInfo();
        m.SetName(name);
        m.SetWidth(width);
        m.SetHeight(height);
        m.ControlCardInfo().SetModel(u"Dravin"_qs);
        m.ControlCardInfo().SetStorageSize(1 << 20);
        m.SetScanSetIndex(0);
        screen->Programs().Add(screen->NewProgram());
        // Taken before the move: the unique_ptr changes hands, but the screen itself stays where
        // it is, so the reference remains good while m_project owns it.
        TLedFactory &added = *screen;
        m_project.Add(std::move(screen));
        return added;
    }

    // gprsgroups.xml with the three terminals, terminal i on screen i, and the groups.
    void WriteTerminals(const QList<TColonyCardGroupInfo> &groups = {{0, u"全部屏幕"_qs}},
                        const std::array<int, 3> &groupOf = {0, 0, 0})
    {
        TGprsColonyCardGroupsInfo info;
        info.Groups = groups;
        for (int i = 0; i < 3; ++i) {
            auto card = std::make_unique<TColonyCardInfo>();
            card->Id = Ids[i];
            // Each number should be the id of an entry in groups; by default all three terminals
            // are in group 0.
            card->GroupId = groupOf[i];
            // Name, model, size and storage repeat what SetUp() gives screen i, so a change there
            // has to be made here too.
            card->Name = QStringLiteral("屏%1").arg(i + 1);
            card->Model = u"Dravin"_qs;
            card->Width = 64;
            card->Height = 16;
            card->Capcity = 1 << 20;
            info.AddCard(std::move(card));
        }
        // Must happen before Open(), since the dialog's constructor is handed only the screens.
        m_config->SaveGprsGroups(info);
    }

    std::unique_ptr<TDlgGprsColony> Open()
    {
        auto dialog = std::make_unique<TDlgGprsColony>(TColonyScreens::Of(m_project));
        dialog->SetTimeoutUnitMs(kUnitMs);
        dialog->show();
        QCoreApplication::processEvents();
        return dialog;
    }

    template <typename T> static T *Child(QWidget &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void Click(QWidget &dialog, const char *name)
    {
        // Near the top left corner, where a check box or radio button has its indicator; the
        // centre of a stretched one can lie beyond its text, where a click has no effect.
        QTest::mouseClick(Child<QAbstractButton>(dialog, name), Qt::LeftButton, {}, QPoint(6, 6));
    }
    static QTreeWidget &List(QWidget &dialog) { return *Child<QTreeWidget>(dialog, "ListViewCards"); }
    // Ticks the check box of a row with the mouse.
    static void Tick(QWidget &dialog, int row)
    {
        QTreeWidget &list = List(dialog);
        const QRect box = list.visualItemRect(list.topLevelItem(row));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(box.left() + 8, box.center().y()));
    }
    // This is a click, so a second call takes the ticks off again.
    static void TickAll(QWidget &dialog) { Click(dialog, "chkSelectAll"); }
    // Chooses a command and runs it, then waits until the dialog is usable again.
    static void Run(TDlgGprsColony &dialog, const char *radio)
    {
        Click(dialog, radio);
        Click(dialog, "btnSendProtocol");
        // A silent terminal costs three sends, 1.8 s for a command or 6 s for an upload packet, so
        // 30 s leaves room. A failure here leaves only Run(), and the test goes on.
        ASSERT_TRUE(card_fixture::WaitFor([&] { return dialog.Idle(); }, 30000));
    }
    // The texts of one column from the top row down, whether or not a row is ticked.
    static QStringList Cells(QWidget &dialog, int cell)
    {
        QStringList texts;
        QTreeWidget &list = List(dialog);
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            texts << list.topLevelItem(i)->text(cell);
        return texts;
    }
    QString LastBox() const
    {
        const auto requests = m_answers->Requests();
        return requests.empty() ? QString() : requests.back().Text;
    }

    // Must stay declared before m_centre: members are initialised in this order and destroyed in
    // reverse, so the terminals exist for as long as the centre does.
    std::array<VirtualCard, 3> m_terminals;
    // The id has to equal Ids[0], or WriteTerminals() would list a terminal the centre does not
    // know.
    VirtualCardDataCentre m_centre{m_terminals[0], u"13800000001"_qs};
    TLedFactoryList m_project;
};
