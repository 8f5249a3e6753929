// The project tree: nodes of screens, programs and regions, selection in both
// directions between tree and canvas, and the screen look-ups of the cluster dialogs.
#include "mainform/uMainForm.h"

#include "frames/uFrameOptionDynamicBackground.h"
#include "frames/uFrameOptionPicture.h"
#include "frames/uFrameOptionProgram.h"
#include "uBuiltInPictures.h"
#include "config/uCardModelInfo.h"
#include "language/uLanguageHandler.h"
#include "controls/uUnavailableTip.h"
#include "uFrameMonitor.h"
#include "mainform/uMonitorParamsPanel.h"
#include "mainform/uRegionParamsPanel.h"
#include "regions/uItemFileLocator.h"
#include "regions/uPictureRegionInfo.h"
#include "tree/uProjectNode.h"

#include <QAction>
#include <QBoxLayout>
#include <QDir>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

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

int TMainForm::KindImageIndex(int kind)
{
    static constexpr int images[] = {4, 3, 6, 7, 5, 8, 9};
    return kind >= 0 && kind < 7 ? images[kind] : -1;
}

int TMainForm::NodeLevel(const QTreeWidgetItem *node)
{
    return ItemOfNode(node).Level();
}

TProjectItem TMainForm::ItemOfNode(const QTreeWidgetItem *node)
{
    return TProjectNode::ItemOf(node);
}

QTreeWidgetItem *TMainForm::NodeOf(const TProjectItem &item)
{
    switch (item.Level()) {
    case 1:
        return static_cast<QTreeWidgetItem *>(item.Screen->TreeNode());
    case 2:
        return static_cast<QTreeWidgetItem *>(item.Program->TreeNode());
    case 3:
        return static_cast<QTreeWidgetItem *>(item.Region->TreeNode());
    default:
        return nullptr;
    }
}

QTreeWidgetItem *TMainForm::SelectedNode() const
{
    return m_tree->currentItem();
}

void TMainForm::SelectNode(QTreeWidgetItem *node)
{
    if (!node)
        return;
    if (m_tree->currentItem() == node)
        treeProgramListChange(node); // shown again, as a fresh selection would
    else
        m_tree->setCurrentItem(node);
    m_tree->scrollToItem(node);
}

void TMainForm::SelectAfresh(const TProjectItem &item)
{
    QTreeWidgetItem *node = NodeOf(item);
    if (!node)
        return;
    m_tree->blockSignals(true);
    m_tree->setCurrentItem(nullptr);
    m_tree->blockSignals(false);
    SelectNode(node);
}

void TMainForm::ApplyTreeSymbols()
{
    QStringList symbols;
    m_language->GetTextList(QStringLiteral("TMainForm"), QStringLiteral("Messages.TreeSymbols"),
                            TBuiltInPictures::TreeSymbolsDefault(), symbols);
    TBuiltInPictures::SetTreeSymbols(symbols);
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        const int image = (*it)->data(0, TProjectNode::ImageRole).toInt();
        (*it)->setData(0, Qt::DecorationRole, TBuiltInPictures::TreeImage(image));
    }
}

void TMainForm::MarkMissingFiles(TRegionInfo &region)
{
    auto *node = static_cast<QTreeWidgetItem *>(region.TreeNode());
    if (region.Kind() != TRegionKind::Picture || !node || node->type() != TProjectNode::Type)
        return;
    QStringList files = TItemFileLocator::MissingFiles(static_cast<const TPictureRegionInfo &>(region));
    for (QString &file : files)
        file = QDir::toNativeSeparators(file);
    static_cast<TProjectNode *>(node)->SetWarning(
        files.isEmpty() ? QString()
                        : FormFormat(QStringLiteral("Messages.ItemFilesMissingTip"), QStringLiteral("文件不存在：%s"),
                                     {files.join(QLatin1Char('\n'))}));
}

void TMainForm::HookRegionEvents(TRegionInfo &region)
{
    region.SetOnBaseInfoChanged([this](TRegionInfo &r) { ShowRegionBaseInfo(r); });
    region.SetOnPagesChanged([this](TRegionInfo &r) { RegionPagesChanged(r); });
    region.SetOnSelected([this](void *node) { RegionSelected(node); });
    region.SetOnDoubleClicked([this](TRegionInfo &r) { RegionDoubleClicked(r); });
}

void TMainForm::treeProgramListChange(QTreeWidgetItem *node)
{
    const TProjectItem item = ItemOfNode(node);
    if (item.IsNull()) {
        m_monitorParams->show();
        if (m_regionParams)
            m_regionParams->hide();
        ShowRegionPages(nullptr);
        UpdateCaption();
        return;
    }
    switch (NodeLevel(node)) {
    case 1:
        ShowNodePanels(nullptr);
        ShowScreen(item.Screen, 0, 0, false);
        m_document->SetCurrentScreen(item.Screen);
        UpdateRegionActions();
        ShowScreenInfo();
        ShowRegionPages(nullptr);
        break;
    case 2: {
        TLedFactory *screen = item.Screen;
        TProgramInfo *program = item.Program;
        const int index = screen->Programs().IndexOf(program);
        ShowNodePanels(nullptr);
        if (m_monitorFrame->ShownScreen() != screen)
            ShowScreen(screen, index, 0, false);
        else
            m_monitorFrame->ShowProgram(index, 0);
        ProgramFrame().SetProgramInfo(program);
        DynamicBackgroundFrame().SetProgramInfo(program);
        ShowFlashBorder(program->FlashBorder());
        m_document->SetCurrentScreen(screen);
        screen->SetCurrentProgramIndex(index);
        UpdateRegionActions();
        ShowRegionPages(nullptr);
        break;
    }
    case 3: {
        TLedFactory *screen = item.Screen;
        TProgramInfo *program = item.Program;
        TRegionInfo *region = item.Region;
        const int r = program->Regions().IndexOf(region);
        const int p = screen->Programs().IndexOf(program);
        if (m_monitorFrame->ShownScreen() == screen) {
            if (m_monitorFrame->ProgramIndex() != p)
                m_monitorFrame->ShowProgram(p, r);
            else
                program->Regions().SelectOnly(r);
        } else {
            ShowScreen(screen, p, r, false);
        }
        m_document->SetCurrentScreen(screen);
        UpdateRegionActions();
        ShowNodePanels(region);
        break;
    }
    default:
        break;
    }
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

void TMainForm::RegionSelected(void *node)
{
    auto *item = static_cast<QTreeWidgetItem *>(node);
    if (!item)
        return;
    ShowProjectTree();
    m_tree->setFocus();
    SelectNode(item);
}

void TMainForm::RegionDoubleClicked(TRegionInfo &region)
{
    RegionSelected(region.TreeNode());
    if (region.Kind() == TRegionKind::Picture)
        PictureFrame().ListBoxFilesDblClick();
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
        if (action == Action(QStringLiteral("ActionAddAmimateBackground")) && m_frameDynamicBackground)
            m_frameDynamicBackground->SetUnavailableReason(reason);
    }
}
