// The project tree: nodes of screens, programs and regions, selection in both
// directions between tree and canvas, and the screen look-ups of the cluster dialogs.
#include "uMainForm.h"

#include "frames/uFrameOptionDynamicBackground.h"
#include "frames/uFrameOptionPicture.h"
#include "frames/uFrameOptionProgram.h"
#include "uBuiltInPictures.h"
#include "config/uCardModelInfo.h"
#include "controls/uUnavailableTip.h"
#include "uFrameMonitor.h"
#include "uMonitorParamsPanel.h"
#include "uRegionParamsPanel.h"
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
    // A pointer to a member, so that one loop can read a different permission for each row from
    // whichever record it is applied to.
    bool TCardModelInfo::*permission;
    // The plain text takes one value, the model name.
    const char *key;
    const char16_t *text;
    // The mode text takes three values in this order: model name, colour mode, grey mode. A
    // translation has to keep that order.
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

// Turns a region kind into the number of its tree image: kind 0 gives 4, kind 6 gives 9, and a
// kind outside 0 to 6 gives -1. A new kind needs both a new entry and a higher bound.
int TMainForm::KindImageIndex(int kind)
{
    static constexpr int images[] = {4, 3, 6, 7, 5, 8, 9};
    return kind >= 0 && kind < 7 ? images[kind] : -1;
}

// Counts the node and its ancestors: 0 for null, 1 for a screen, 2 for a program, 3 for a region.
// The look-ups below tell the kind of a node by this depth alone.
int TMainForm::NodeLevel(const QTreeWidgetItem *node)
{
    int level = 0;
    for (; node; node = node->parent())
        ++level;
    return level;
}

// The number is the node's place in its model list plus one, so 0 is left to mean no node or no
// data. Callers subtract one to get the index.
int TMainForm::NodeData(const QTreeWidgetItem *node)
{
    if (node && node->type() == TProjectNode::Type)
        return static_cast<const TProjectNode *>(node)->NodeData();
    return node ? node->data(0, TProjectNode::DataRole).toInt() : 0;
}

void TMainForm::SetNodeData(QTreeWidgetItem *node, int data)
{
    if (node)
        node->setData(0, TProjectNode::DataRole, data);
}

int TMainForm::ScreenNodeCount() const
{
    return m_tree->topLevelItemCount();
}

QTreeWidgetItem *TMainForm::ScreenNodeAt(int index) const
{
    return index >= 0 && index < m_tree->topLevelItemCount() ? m_tree->topLevelItem(index) : nullptr;
}

QTreeWidgetItem *TMainForm::SelectedNode() const
{
    return m_tree->currentItem();
}

// Selects the node and scrolls to it; null is ignored.
void TMainForm::SelectNode(QTreeWidgetItem *node)
{
    if (!node)
        return;
    // Qt sends no change signal when the current item is set again, so the handler is called
    // directly.
    if (m_tree->currentItem() == node)
        treeProgramListChange(node); // shown again, as a fresh selection would
    else
        m_tree->setCurrentItem(node);
    m_tree->scrollToItem(node);
}

// Takes the tree symbols of the current language and renews the icons of the nodes already in the
// tree.
void TMainForm::ApplyTreeSymbols()
{
    QStringList symbols;
    m_language->GetTextList(QStringLiteral("TMainForm"), QStringLiteral("Messages.TreeSymbols"),
                            TBuiltInPictures::TreeSymbolsDefault(), symbols);
    TBuiltInPictures::SetTreeSymbols(symbols);
    // A node keeps its image number beside its icon, so the icon can be made again without asking
    // the project. The symbols must be set before this loop, or the old ones would be drawn again.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        const int image = (*it)->data(0, TProjectNode::ImageRole).toInt();
        (*it)->setData(0, Qt::DecorationRole, TBuiltInPictures::TreeImage(image));
    }
}

// The new node has no parent: it belongs to the caller until it is added to a tree or to another
// node.
QTreeWidgetItem *TMainForm::NewNode(const QString &text, int image, int data)
{
    return new TProjectNode(text, TBuiltInPictures::TreeImage(image), image, data);
}

// The counter is raised before use: with a counter of 2 the new node gets 3, which stands for
// index 2. It must therefore hold the number of screen nodes already there.
QTreeWidgetItem *TMainForm::AddScreenNode(TLedFactory &screen, int &counter)
{
    // The screen's branch is made whole before it joins the tree: a node added to a tree
    // tells the tree's views of every change, and a large project has a hundred thousand.
    QTreeWidgetItem *node = NewNode(screen.MonitorInfo().Name(), 0, ++counter);
    FillScreenBranch(node, screen);
    m_tree->addTopLevelItem(node);
    return node;
}

// Like AddScreenNode, fills the branch first and attaches it last; the counter numbers the
// programs within their screen.
QTreeWidgetItem *TMainForm::AddProgramNode(QTreeWidgetItem *screenNode, TProgramInfo &program, int &counter)
{
    QTreeWidgetItem *node = NewNode(program.Name(), 1, ++counter);
    FillProgramBranch(node, program);
    screenNode->addChild(node);
    return node;
}

// Builds the tree from m_screens and takes over the spare nodes, which must already be out of the
// tree. The caller must not use the spare list afterwards, as some of its nodes may have been
// deleted.
void TMainForm::FillTree(const QList<QTreeWidgetItem *> &spare)
{
    // A node filled again costs a few writes; a new one costs two allocations to make and
    // two to free, for each of a large project's hundred thousand nodes.
    QList<QTreeWidgetItem *> nodes;
    nodes.reserve(m_screens.Count());
    for (int s = 0; s < m_screens.Count(); ++s) {
        TLedFactory &screen = *m_screens[s];
        // With three spare nodes and two screens, the first two are renewed and the third is
        // deleted below; with one spare, the second screen gets a new node.
        QTreeWidgetItem *node = RenewNode(s < spare.size() ? spare[s] : nullptr, screen.MonitorInfo().Name(), 0, s + 1);
        FillScreenBranch(node, screen);
        nodes.append(node);
    }
    // Deleting a node deletes its children with it, so the whole branch goes.
    for (qsizetype s = nodes.size(); s < spare.size(); ++s)
        delete spare[s];
    // One insertion for the whole tree: its views hear of it once.
    m_tree->addTopLevelItems(nodes);
}

// Works on a new node as well as on one that still has the children of another screen. Extra
// children are cut first, then ChildNode renews those left and adds the ones lacking.
void TMainForm::FillScreenBranch(QTreeWidgetItem *node, TLedFactory &screen)
{
    screen.SetTreeNode(node);
    const auto &programs = screen.Programs().Items();
    KeepChildren(node, static_cast<int>(programs.size()));
    for (int p = 0; p < static_cast<int>(programs.size()); ++p)
        FillProgramBranch(ChildNode(node, p, programs[p]->Name(), 1), *programs[p]);
}

// Ties both ways are made here: the node gets its number, and the program and its regions are told
// their nodes, which a selection on the canvas needs to find its way back to the tree.
void TMainForm::FillProgramBranch(QTreeWidgetItem *node, TProgramInfo &program)
{
    program.SetTreeNode(node);
    const auto &regions = program.Regions().Items();
    KeepChildren(node, static_cast<int>(regions.size()));
    for (int r = 0; r < static_cast<int>(regions.size()); ++r) {
        TRegionInfo &region = *regions[r];
        region.SetTreeNode(ChildNode(node, r, region.Name(), KindImageIndex(region.KindNumber())));
        HookRegionEvents(region);
    }
}

// The caller must go on with the returned pointer, because a spare of another node type is deleted
// and replaced. A null spare simply gives a new node.
QTreeWidgetItem *TMainForm::RenewNode(QTreeWidgetItem *spare, const QString &text, int image, int data)
{
    if (spare && spare->type() == TProjectNode::Type) {
        static_cast<TProjectNode *>(spare)->Reset(text, TBuiltInPictures::TreeImage(image), image, data);
        return spare;
    }
    delete spare;
    return NewNode(text, image, data);
}

// Returns the child at index, renewed if there is one and made if not. Indexes must be asked for
// in rising order without gaps, because insertChild ignores an index beyond the end and the new
// node would then hang nowhere.
QTreeWidgetItem *TMainForm::ChildNode(QTreeWidgetItem *parent, int index, const QString &text, int image)
{
    if (index < parent->childCount()) {
        QTreeWidgetItem *child = parent->child(index);
        if (child->type() == TProjectNode::Type)
            return RenewNode(child, text, image, index + 1);
        // A child of another type is taken out, and the new node below goes in at the same place,
        // so the order of its siblings holds.
        delete parent->takeChild(index);
    }
    QTreeWidgetItem *node = NewNode(text, image, index + 1);
    parent->insertChild(index, node);
    return node;
}

// Cuts from the end, so the children that stay keep their indexes. takeChild hands the node over,
// hence the delete. Too few children are left as they are.
void TMainForm::KeepChildren(QTreeWidgetItem *node, int count)
{
    while (node->childCount() > count)
        delete node->takeChild(node->childCount() - 1);
}

// Adds a single region to a program already in the tree. The counter must hold the number of
// regions before it, and the region is given its node and handlers just as in FillProgramBranch.
QTreeWidgetItem *TMainForm::AddRegionNode(QTreeWidgetItem *programNode, TRegionInfo &region, int &counter)
{
    QTreeWidgetItem *node = NewNode(region.Name(), KindImageIndex(region.KindNumber()), ++counter);
    programNode->addChild(node);
    region.SetTreeNode(node);
    HookRegionEvents(region);
    return node;
}

// Sets or clears the warning of a picture region's node. Other kinds are left alone, and the check
// of the kind must precede the cast to TPictureRegionInfo below.
void TMainForm::MarkMissingFiles(TRegionInfo &region)
{
    auto *node = static_cast<QTreeWidgetItem *>(region.TreeNode());
    if (region.Kind() != TRegionKind::Picture || !node || node->type() != TProjectNode::Type)
        return;
    QStringList files = TItemFileLocator::MissingFiles(static_cast<const TPictureRegionInfo &>(region));
    for (QString &file : files)
        file = QDir::toNativeSeparators(file);
    // An empty text takes an earlier warning away once no file is missing.
    static_cast<TProjectNode *>(node)->SetWarning(
        files.isEmpty() ? QString()
                        : FormFormat(QStringLiteral("Messages.ItemFilesMissingTip"), QStringLiteral("文件不存在：%s"),
                                     {files.join(QLatin1Char('\n'))}));
}

// The handlers hold this window's pointer, so the regions must not call them after the window is
// gone.
void TMainForm::HookRegionEvents(TRegionInfo &region)
{
    region.SetOnBaseInfoChanged([this](TRegionInfo &r) { ShowRegionBaseInfo(r); });
    region.SetOnPagesChanged([this](TRegionInfo &r) { RegionPagesChanged(r); });
    region.SetOnSelected([this](void *node) { RegionSelected(node); });
    region.SetOnDoubleClicked([this](TRegionInfo &r) { RegionDoubleClicked(r); });
}

// Accepts a node of any level and climbs to its screen. For null, NodeData gives 0, the index
// becomes -1 and the result is null. A top node numbered 2 gives m_screens[1], so the numbers must
// follow the order of the list.
TLedFactory *TMainForm::ScreenOfNode(const QTreeWidgetItem *node) const
{
    while (node && node->parent())
        node = node->parent();
    const int index = NodeData(node) - 1;
    return index >= 0 && index < m_screens.Count() ? m_screens[index] : nullptr;
}

// A region's node leads to the program that holds it; a screen's node gives null, as it names no
// single program.
TProgramInfo *TMainForm::ProgramOfNode(const QTreeWidgetItem *node) const
{
    if (NodeLevel(node) == 3)
        node = node->parent();
    if (NodeLevel(node) != 2)
        return nullptr;
    TLedFactory *screen = ScreenOfNode(node);
    const int index = NodeData(node) - 1;
    return screen && index >= 0 && index < screen->Programs().Count() ? screen->Programs()[index] : nullptr;
}

// Gives null unless the node is at region level, so callers can pass the selected node without
// testing it first.
TRegionInfo *TMainForm::RegionOfNode(const QTreeWidgetItem *node) const
{
    if (NodeLevel(node) != 3)
        return nullptr;
    TProgramInfo *program = ProgramOfNode(node);
    const int index = NodeData(node) - 1;
    return program && index >= 0 && index < program->Regions().Count() ? program->Regions()[index] : nullptr;
}

// Brings the canvas, the panels and the current screen in line with the node now selected. The
// depth of the node picks the branch, and a node whose number matches nothing in the project
// changes none of them.
void TMainForm::treeProgramListChange(QTreeWidgetItem *node)
{
    const int data = NodeData(node);
    // With nothing selected the monitor panel comes forward and the region panel is hidden;
    // m_currentScreen stays as it was.
    if (!node || data == 0) {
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
        if (TLedFactory *screen = ScreenOfNode(node)) {
            ShowScreen(screen, 0, 0, false);
            // Set before UpdateRegionActions, which reads the card model from m_currentScreen and
            // would otherwise follow the former screen.
            m_currentScreen = screen;
            UpdateRegionActions();
            ShowScreenInfo();
        }
        ShowRegionPages(nullptr);
        break;
    case 2: {
        TLedFactory *screen = ScreenOfNode(node);
        TProgramInfo *program = ProgramOfNode(node);
        if (!screen || !program)
            break;
        const int index = data - 1;
        ShowNodePanels(nullptr);
        // If the canvas already shows this screen, only its program is changed.
        if (m_monitorFrame->ShownScreen() != screen)
            ShowScreen(screen, index, 0, false);
        else
            m_monitorFrame->ShowProgram(index, 0);
        ProgramFrame().SetProgramInfo(program);
        // The first call makes the frame. It comes before UpdateRegionActions, which gives the
        // reason for an unavailable background only to a frame that exists.
        DynamicBackgroundFrame().SetProgramInfo(program);
        ShowFlashBorder(program->FlashBorder());
        m_currentScreen = screen;
        screen->SetCurrentProgramIndex(index);
        UpdateRegionActions();
        ShowRegionPages(nullptr);
        break;
    }
    case 3: {
        TLedFactory *screen = ScreenOfNode(node);
        TProgramInfo *program = ProgramOfNode(node);
        TRegionInfo *region = RegionOfNode(node);
        if (!screen || !program || !region)
            break;
        const int r = data - 1;
        // The region's own number gives r and its parent's gives p: region 3 under program 2 means
        // p = 1 and r = 2.
        const int p = NodeData(node->parent()) - 1;
        if (m_monitorFrame->ShownScreen() == screen) {
            // When the program is already on the canvas, moving the selection to region r is
            // enough.
            if (m_monitorFrame->ProgramIndex() != p)
                m_monitorFrame->ShowProgram(p, r);
            else
                program->Regions().SelectOnly(r);
        } else {
            ShowScreen(screen, p, r, false);
        }
        m_currentScreen = screen;
        UpdateRegionActions();
        ShowNodePanels(region);
        break;
    }
    default:
        break;
    }
    // The caption contains the current screen's name, so it is written after the switch above.
    UpdateCaption();
}

void TMainForm::ShowProjectTree()
{
    // The click handler does nothing while the tree is not hidden, so calling it needlessly does
    // no harm.
    if (m_treePictures->isVisible() || m_tree->isHidden())
        btnProgramListClick();
}

// Swaps the picture library for the project tree; if the tree is already out, nothing moves.
void TMainForm::btnProgramListClick()
{
    if (!m_tree->isHidden())
        return;
    m_treePictures->hide();
    m_tree->show();
    // The library button goes back to the bottom.
    auto *column = static_cast<QBoxLayout *>(m_panelLeft->layout());
    column->removeWidget(m_btnPictures);
    // addWidget appends, so taking the button out and adding it again moves it to the end of the
    // column.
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
    // Index 1 puts the button second in the column, above the widgets that follow.
    column->insertWidget(1, m_btnPictures);
}

// Leads a selection on the canvas back to the tree. The tree is brought out before it gets the
// focus, since a hidden widget takes focus only once it is shown.
void TMainForm::RegionSelected(void *node)
{
    auto *item = static_cast<QTreeWidgetItem *>(node);
    if (!item)
        return;
    ShowProjectTree();
    m_tree->setFocus();
    SelectNode(item);
}

// The region is selected first, so that the picture frame acts on the region that was
// double-clicked. PictureFrame makes the frame if this is its first use.
void TMainForm::RegionDoubleClicked(TRegionInfo &region)
{
    RegionSelected(region.TreeNode());
    if (region.Kind() == TRegionKind::Picture)
        PictureFrame().ListBoxFilesDblClick();
}

void TMainForm::UpdateRegionActions()
{
    if (!m_currentScreen)
        return;
    // The add actions follow the card model of the screen at hand, whichever node made it
    // current, so they look the same before a save and after the project is opened again.
    const TMonitorInfo &screen = m_currentScreen->MonitorInfo();
    const TCardModelInfo model = screen.GetCardModelRecord();
    // A record without a name falls back on the model name kept in the screen's own card settings,
    // so the messages and the search for records still have one.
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
        // Tells the two reasons apart. If this record forbids text but another record of the model
        // allows it, the mode text is used; if none allows it, the plain one. An allowed action
        // keeps an empty reason, which clears a former one.
        const bool otherModeAllows = std::any_of(records.begin(), records.end(),
                                                 [&](const TCardModelInfo &r) { return r.*limit.permission; });
        QString reason;
        if (!allowed && otherModeAllows)
            reason = FormFormat(QLatin1String(limit.modeKey), QString::fromUtf16(limit.modeText),
                                {modelName, colourMode, greyMode});
        else if (!allowed)
            reason = FormFormat(QLatin1String(limit.key), QString::fromUtf16(limit.text), {modelName});
        // A tool button is matched through its "action" property, and the reason is set on the
        // button as well as on the action.
        for (QToolButton *button : m_mainButtons)
            if (button->property("action").value<QObject *>() == action)
                TUnavailableTip::Set(button, reason);
        action->setToolTip(reason);
        // The member is tested instead of calling DynamicBackgroundFrame, which would build the
        // frame merely to pass it a reason.
        if (action == Action(QStringLiteral("ActionAddAmimateBackground")) && m_frameDynamicBackground)
            m_frameDynamicBackground->SetUnavailableReason(reason);
    }
}

// Names are compared exactly. If two screens share a name, the first in the list is returned.
TLedFactory *TMainForm::FindScreenByName(const QString &name) const
{
    for (const auto &screen : m_screens.Items()) {
        if (screen->MonitorInfo().Name() == name)
            return screen.get();
    }
    return nullptr;
}

// The result follows the order of the names given; unknown names are skipped and a name given
// twice puts its screen in twice. The list is the caller's, but the screens still belong to
// m_screens.
std::unique_ptr<QList<TLedFactory *>> TMainForm::GetScreensByNames(const QStringList &names) const
{
    auto found = std::make_unique<QList<TLedFactory *>>();
    for (const QString &name : names) {
        if (TLedFactory *screen = FindScreenByName(name))
            found->append(screen);
    }
    // No match gives null, not an empty list, so callers must test the pointer before using it.
    if (found->isEmpty())
        return nullptr;
    return found;
}

// Replaces what the list held with the texts of the top nodes, so the names come in tree order and
// as the tree shows them.
void TMainForm::GetScreenNames(QStringList &names) const
{
    names.clear();
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        names << m_tree->topLevelItem(i)->text(0);
}
