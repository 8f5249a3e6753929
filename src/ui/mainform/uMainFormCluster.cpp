// The main window's cluster actions: the GPRS data centre's settings, the GPRS cluster,
// and the network cluster server's login and card list.
#include "mainform/uMainForm.h"

#include "cluster/uDialogColonySend.h"
#include "cluster/uDialogColonyVerify.h"
#include "cluster/uDialogGprsColony.h"
#include "cluster/uDialogGprsColonySetting.h"
#include "config/uSystemConfigHandler.h"

#include <QAction>

void TMainForm::CreateClusterActions()
{
    OnAction(MakeAction("ActionGprsColonySetting", QStringLiteral("服务器配置")),
             [this]() { ActionGprsColonySettingExecute(); });
    OnAction(MakeAction("ActionGprsColonySend", QStringLiteral("集群管理")), [this]() { ActionGprsColonySendExecute(); });
    // Reached through the action only: no menu item or tool button offers it.
    OnAction(MakeAction("ActionColonySend", QStringLiteral("集群发送")), [this]() { ActionColonySendExecute(); });
}

void TMainForm::ActionColonySendExecute()
{
    if (Locked())
        return;
    {
        TDlgColonyVerify login(this);
        login.SetTimeoutUnitMs(m_cardTimeoutUnitMs);
        if (RunCardDialog(login) != QDialog::Accepted)
            return;
    }
    if (m_config)
        m_config->SaveColonyClientInfo();
    TDlgColonySend cards(this);
    cards.SetTimeoutUnitMs(m_cardTimeoutUnitMs);
    RunCardDialog(cards);
}

void TMainForm::ActionGprsColonySettingExecute()
{
    if (Locked())
        return;
    TDlgGprsColonySetting dialog(this);
    RunCardDialog(dialog);
}

void TMainForm::ActionGprsColonySendExecute()
{
    if (Locked())
        return;
    TColonyScreens screens;
    screens.Names = [this] { return m_document->ScreenNames(); };
    screens.Find = [this](const QString &name) { return m_document->FindScreenByName(name); };
    TDlgGprsColony dialog(screens, this);
    dialog.SetTimeoutUnitMs(m_cardTimeoutUnitMs);
    // Centred on the screen, sizeable.
    dialog.exec();
}
