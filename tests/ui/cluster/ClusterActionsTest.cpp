// The main window's cluster actions open their windows; a confirmed login is saved.
#include "../MainFormFixture.h"

#include "VirtualCard.h"
#include "VirtualCardUdp.h"
#include "cluster/uDialogColonySend.h"
#include "cluster/uDialogColonyVerify.h"
#include "cluster/uDialogGprsColony.h"
#include "cluster/uDialogGprsColonySetting.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

using ui_wait::OnModal;
using ui_wait::WaitFor;

// Drives three actions of the main window to the dialogs they open, with a virtual card on UDP
// loopback answering as the cluster server. OnModal() has to be armed before each Trigger(),
// because the dialog's exec() holds the test until a callback closes it. Results leave the
// callbacks through locals captured by reference and are checked once Trigger() has returned.
class ClusterActionsTest : public MainFormTest
{
};

TEST_F(ClusterActionsTest, EachActionOpensItsWindow)
{
    TMainForm &form = Form();
    form.SetCardTimeoutUnitMs(500); // the server answers at once, also on a loaded machine
    VirtualCard server;
    server.SetClusterPassword("pw-1");
    server.SetClusterReply(82, "S13800138000,MP7C,W64,H16");
    VirtualCardUdp endpoint(server);

    // Stays false if either the login or the card list never comes up, so the one check after
    // Trigger() covers both steps.
    bool listed = false;
    OnModal<TDlgColonyVerify>([&](TDlgColonyVerify &login) {
        login.findChild<QLineEdit *>(u"edtPassword"_qs)->setText(u"pw-1"_qs);
        login.findChild<QLineEdit *>(u"edtServerIp"_qs)->setText(endpoint.Address());
        login.findChild<QSpinBox *>(u"edtPort"_qs)->setValue(endpoint.Port());
        // Armed before the click on btnOK: its timer goes on polling while the login is still the
        // active modal widget, and does its work only once a TDlgColonySend is on top.
        OnModal<TDlgColonySend>([&](TDlgColonySend &cards) {
            WaitFor([&] { return cards.Idle() && cards.CardCount() > 0; }, 5000);
            listed = cards.CardCount() == 1;
            cards.reject();
        });
        QTest::mouseClick(login.findChild<QPushButton *>(u"btnOK"_qs), Qt::LeftButton);
    });
    Trigger("ActionColonySend");
    EXPECT_TRUE(listed);
    // The login was kept: a new configuration reads it back.
    TSystemConfigHandler config;
    config.Initialize();
    EXPECT_EQ(config.ColonyClient().Password, u"pw-1"_qs);
    EXPECT_EQ(config.ColonyClient().Port, endpoint.Port());

    QStringList masters;
    OnModal<TDlgGprsColony>([&](TDlgGprsColony &dialog) {
        auto *clones = dialog.findChild<QComboBox *>(u"cmbCloneScreens"_qs);
        // The names are copied out here, so nothing after Trigger() has to touch the dialog's
        // widgets.
        for (int i = 0; i < clones->count(); ++i)
            masters << clones->itemText(i);
        dialog.reject();
    });
    Trigger("ActionGprsColonySend");
    ASSERT_EQ(masters.size(), form.Screens().Count()) << "the project's screens are offered as masters";
    EXPECT_EQ(masters.front(), form.Screens()[0]->MonitorInfo().Name());

    bool settingsShown = false;
    OnModal<TDlgGprsColonySetting>([&](TDlgGprsColonySetting &dialog) {
        settingsShown = true;
        dialog.reject();
    });
    Trigger("ActionGprsColonySetting");
    EXPECT_TRUE(settingsShown);
}

} // namespace
