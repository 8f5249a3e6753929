// The selection of the project tree as the window shows it: the canvas, the panels and the
// add actions follow the selected node, and a region clicked on the canvas is selected.
#include "mainform/uMainForm.h"

#include "frames/uFrameOptionPicture.h"
#include "config/uCardModelInfo.h"
#include "language/uLanguageHandler.h"
#include "controls/uUnavailableTip.h"
#include "uFrameMonitor.h"
#include "regions/uPictureRegionInfo.h"
#include "mainform/uProjectTree.h"
#include "mainform/uPropertyPanel.h"

#include <QAction>
#include <QBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

// The add actions a card model can grey, the permission of its record each follows, and the
// reasons: the model lacks it in every mode, or only in the screen's colour and grey mode.
struct TCardLimit
{
    const char *action;
    bool TCardModelInfo::*permission;
    const char *key;
    const char16_t *text;
    const char *modeKey;
    const char16_t *modeText;
};

const TCardLimit kCardLimits[] = {
    {"ActionAddAmimateBackground", &TCardModelInfo::AllowAnimatedBackground, "Messages.CardModelNoDynamicBackground",
     u"控制卡型号“%s”不支持动态背景。", "Messages.CardModelModeNoDynamicBackground",
     u"控制卡型号“%s”在%s、%s时不支持动态背景。"},
    {"ActionAddText", &TCardModelInfo::AllowText, "Messages.CardModelNoText", u"控制卡型号“%s”不支持字幕区域。",
     "Messages.CardModelModeNoText", u"控制卡型号“%s”在%s、%s时不支持字幕区域。"},
    {"ActionAddPicture", &TCardModelInfo::AllowPicture, "Messages.CardModelNoPicture",
     u"控制卡型号“%s”不支持图文区域。", "Messages.CardModelModeNoPicture",
     u"控制卡型号“%s”在%s、%s时不支持图文区域。"},
    {"ActionAddFlashText", &TCardModelInfo::AllowFlashText, "Messages.CardModelNoFlashText",
     u"控制卡型号“%s”不支持炫动字区域。", "Messages.CardModelModeNoFlashText",
     u"控制卡型号“%s”在%s、%s时不支持炫动字区域。"},
    {"ActionAddClock", &TCardModelInfo::AllowClock, "Messages.CardModelNoClock", u"控制卡型号“%s”不支持时钟区域。",
     "Messages.CardModelModeNoClock", u"控制卡型号“%s”在%s、%s时不支持时钟区域。"},
    {"ActionAddWatch", &TCardModelInfo::AllowWatch, "Messages.CardModelNoWatch", u"控制卡型号“%s”不支持表盘区域。",
     "Messages.CardModelModeNoWatch", u"控制卡型号“%s”在%s、%s时不支持表盘区域。"},
};

} // namespace

TProjectItem TMainForm::SelectedItem() const
{
    return m_projectTree->SelectedItem();
}

void TMainForm::treeProgramListChange(const TProjectItem &item)
{
    TLedFactory *screen = item.Screen;
    switch (item.Level()) {
    case 1:
        ShowScreen(screen, 0, 0, false);
        break;
    case 2: {
        const int index = screen->Programs().IndexOf(item.Program);
        if (m_monitorFrame->ShownScreen() != screen)
            ShowScreen(screen, index, 0, false);
        else
            m_monitorFrame->ShowProgram(index, 0);
        screen->SetCurrentProgramIndex(index);
        break;
    }
    case 3: {
        const int r = item.Program->Regions().IndexOf(item.Region);
        const int p = screen->Programs().IndexOf(item.Program);
        if (m_monitorFrame->ShownScreen() != screen)
            ShowScreen(screen, p, r, false);
        else if (m_monitorFrame->ProgramIndex() != p)
            m_monitorFrame->ShowProgram(p, r);
        else
            item.Program->Regions().SelectOnly(r);
        break;
    }
    default:
        break;
    }
    if (screen) {
        m_document->SetCurrentScreen(screen);
        UpdateRegionActions();
    }
    m_propertyPanel->ShowItem(item);
    ShowRegionPages(item.Region);
    UpdateCaption();
}

void TMainForm::ShowProjectTree()
{
    if (m_treePictures->isVisible() || m_tree->isHidden())
        btnProgramListClick();
}

void TMainForm::btnProgramListClick()
{
    if (!m_tree->isHidden())
        return;
    m_treePictures->hide();
    m_tree->show();
    // The library button goes back to the bottom.
    auto *column = static_cast<QBoxLayout *>(m_panelLeft->layout());
    column->removeWidget(m_btnPictures);
    column->addWidget(m_btnPictures);
}

void TMainForm::btnPicturesClick()
{
    if (!m_treePictures->isHidden())
        return;
    m_tree->hide();
    m_treePictures->show();
    auto *column = static_cast<QBoxLayout *>(m_panelLeft->layout());
    column->removeWidget(m_btnPictures);
    column->insertWidget(1, m_btnPictures);
}

void TMainForm::RegionActivated(const TProjectItem &item, bool doubleClick)
{
    if (!m_projectTree->NodeOf(item))
        return;
    ShowProjectTree();
    m_tree->setFocus();
    m_projectTree->Select(item);
    if (doubleClick && item.Region->Kind() == TRegionKind::Picture)
        m_propertyPanel->PictureFrame().ListBoxFilesDblClick();
}

void TMainForm::UpdateRegionActions()
{
    if (!CurrentScreen())
        return;
    // The add actions follow the card model of the screen at hand, whichever node made it
    // current, so they look the same before a save and after the project is opened again.
    const TMonitorInfo &screen = CurrentScreen()->MonitorInfo();
    const TCardModelInfo model = screen.GetCardModelRecord();
    const QString modelName = model.Name.isEmpty() ? screen.ControlCardInfo().Model() : model.Name;
    // Records of the model's other colour and grey modes: where one of them has what this
    // one lacks, the screen's colour and grey mode grey it, and the reason says so.
    const std::vector<TCardModelInfo> records = m_cardModels->RecordsOf(modelName);
    const QString colourMode = screen.GetColorModeName();
    const QString greyMode = m_language ? m_language->GetGreyModeName(screen.ColorGrayed()) : QString();
    for (const TCardLimit &limit : kCardLimits) {
        QAction *action = Action(QLatin1String(limit.action));
        const bool allowed = model.*limit.permission;
        action->setEnabled(allowed);
        const bool otherModeAllows = std::any_of(records.begin(), records.end(),
                                                 [&](const TCardModelInfo &r) { return r.*limit.permission; });
        QString reason;
        if (!allowed && otherModeAllows)
            reason = FormFormat(QLatin1String(limit.modeKey), QString::fromUtf16(limit.modeText),
                                {modelName, colourMode, greyMode});
        else if (!allowed)
            reason = FormFormat(QLatin1String(limit.key), QString::fromUtf16(limit.text), {modelName});
        for (QToolButton *button : m_mainButtons)
            if (button->property("action").value<QObject *>() == action)
                TUnavailableTip::Set(button, reason);
        action->setToolTip(reason);
        if (action == Action(QStringLiteral("ActionAddAmimateBackground")))
            m_propertyPanel->SetBackgroundUnavailable(reason);
    }
}
