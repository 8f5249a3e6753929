// Changes of the project's structure as the user asks for them: each goes to the project
// document, whose refusals the window shows and whose answer it selects.
#include "mainform/uMainForm.h"

#include "frames/uFrameOptionDynamicBackground.h"
#include "frames/uFrameOptionPicture.h"
#include "mainform/uProjectTree.h"
#include "mainform/uPropertyPanel.h"
#include "uFrameMonitor.h"
#include "language/uMessageBoxes.h"
#include "language/uTextFormatter.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

// An outcome with both lists empty opens no box, so callers hand over every result without testing
// it first.
void TMainForm::ShowOutcome(const TProjectOutcome &outcome)
{
    for (const QString &problem : outcome.Problems)
        ShowWarning(this, problem, m_appCaption);
    for (const QString &note : outcome.Notes)
        ShowInformation(this, note, m_appCaption);
}

// ---- adding ------------------------------------------------------------------------

TProjectItem TMainForm::ShowAdded(const TProjectOutcome &outcome, bool select)
{
    // The boxes come before the selection moves, so the user reads a refusal while the tree still
    // shows the old choice.
    ShowOutcome(outcome);
    // Done is not tested here: after a refusal the tree gets whatever Select the document left in
    // the outcome.
    if (select)
        m_projectTree->Select(outcome.Select);
    return outcome.Item;
}

TLedFactory *TMainForm::AddScreen(bool useDefaults, bool select)
{
    ShowProjectTree();
    return ShowAdded(m_document->AddScreen(useDefaults), select).Screen;
}

TProgramInfo *TMainForm::AddProgram(bool select)
{
    ShowProjectTree();
    // The document works out the program's place from the item selected at this moment, so the
    // selection must be read before ShowAdded moves it.
    return ShowAdded(m_document->AddProgram(SelectedItem(), m_monitorFrame->Zoom()), select).Program;
}

TRegionInfo *TMainForm::AddRegion(int kind, bool select)
{
    ShowProjectTree();
    return ShowAdded(m_document->AddRegion(SelectedItem(), kind, m_monitorFrame->Zoom()), select).Region;
}

// The lock is tested in the action, not in AddScreen; the program and region actions follow the
// same split.
void TMainForm::ActionAddMonitorExecute()
{
    if (!Locked())
        AddScreen(false, true);
}

void TMainForm::ActionAddProgramExecute()
{
    if (!Locked())
        AddProgram(true);
}

void TMainForm::ActionAddRegionExecute(int kind)
{
    if (!Locked())
        AddRegion(kind, true);
}

void TMainForm::ActionAddPictureExecute()
{
    if (Locked())
        return;
    // Must be set before AddRegion: the new region is selected inside that call, and the panel has
    // to know by then that it is a new picture region.
    m_propertyPanel->ExpectNewPictureRegion(true);
    // Kind 1 is the picture region. A null answer means no region was added to meet the
    // expectation, so it is withdrawn.
    if (!AddRegion(1, true))
        m_propertyPanel->ExpectNewPictureRegion(false);
}

void TMainForm::ActionAddAmimateBackgroundExecute()
{
    TLedFactory *screen = CurrentScreen();
    if (Locked() || !screen || screen->Programs().IsEmpty())
        return;
    TProgramInfo *program = screen->GetCurrentProgram();
    if (!program)
        return;
    // The program's node is selected first, so that the panel stands on this program when its
    // background frame is lit.
    m_projectTree->Select(TProjectItem::Of(screen, program));
    m_propertyPanel->DynamicBackgroundFrame().ShowLight(true);
}

// ---- deleting ----------------------------------------------------------------------

void TMainForm::mnuTreeProgramListDeleteClick()
{
    if (Locked())
        return;
    const TProjectItem item = SelectedItem();
    if (item.IsNull())
        return;
    // The document decides whether to ask and words the question; the window only supplies the
    // box. Any answer but Yes counts as a no.
    const TProjectOutcome outcome = m_document->Remove(
        item, [this](const QString &question) { return AskYesNo(this, question, m_appCaption) == IDYES; });
    ShowOutcome(outcome);
    if (!outcome.Done)
        return;
    // A null Select means no item is left to choose, so the change handler is called directly with
    // a null item to bring the panels up to date.
    if (outcome.Select.IsNull())
        treeProgramListChange({});
    else
        m_projectTree->SelectAfresh(outcome.Select);
}

// ---- copy and paste ----------------------------------------------------------------

void TMainForm::mnuTreeProgramListCopyClick()
{
    m_document->Copy(SelectedItem());
}

void TMainForm::mnuTreeProgramListPasteClick()
{
    if (Locked())
        return;
    const TProjectOutcome outcome = m_document->Paste(SelectedItem());
    ShowOutcome(outcome);
    m_projectTree->Select(outcome.Select);
}

// ---- moving, renaming, cloning -------------------------------------------------------

void TMainForm::MoveNode(int step)
{
    // Step is -1 for up and 1 for down. No range is tested here; the document's Done tells whether
    // the node moved, and otherwise the selection stays.
    const TProjectOutcome outcome = m_document->Move(SelectedItem(), step);
    ShowOutcome(outcome);
    if (outcome.Done)
        m_projectTree->SelectAfresh(outcome.Select);
}

void TMainForm::mnuTreeProgramListMoveUpClick()
{
    if (!Locked())
        MoveNode(-1);
}

void TMainForm::mnuTreeProgramListMoveDownClick()
{
    if (!Locked())
        MoveNode(1);
}

// Only opens the in-place editor; the typed text is handled in treeProgramListEdited, which may
// still turn it down.
void TMainForm::mnuTreeProgramListRenameClick()
{
    QTreeWidgetItem *node = m_projectTree->SelectedNode();
    if (!node) {
        ShowWarning(this, FormText(QStringLiteral("AskToSelectOneTreeNode"), QStringLiteral("请选择一个节点！")),
                    m_appCaption);
        return;
    }
    m_tree->editItem(node);
}

bool TMainForm::treeProgramListEdited(QTreeWidgetItem *node, const QString &text)
{
    const TProjectOutcome outcome = m_document->Rename(TProjectTree::ItemOf(node), text);
    ShowOutcome(outcome);
    if (!outcome.Done)
        return false;
    // A cluster card took the screen's new name: the project says so at once.
    if (outcome.SaveNow)
        ActionSaveProjectExecute();
    UpdateCaption();
    return true;
}

void TMainForm::mnuTreeProgramListExpandClick()
{
    if (QTreeWidgetItem *node = m_projectTree->SelectedNode())
        node->setExpanded(true);
}

void TMainForm::mnuTreeProgramListCollapseClick()
{
    if (QTreeWidgetItem *node = m_projectTree->SelectedNode())
        node->setExpanded(false);
}

void TMainForm::mnuCopyLedFactoryClick()
{
    if (Locked())
        return;
    m_projectTree->Select(m_document->CloneScreen(CurrentScreen()).Select);
}

// Level is 0 with nothing selected, 2 or 3 for a program or region. With a screen selected (level
// 1), moving and copying are off while expanding, renaming and cloning are on.
void TMainForm::PopupMenuTreeProgramListPopup()
{
    const TProjectItem selected = SelectedItem();
    const int level = selected.Level();
    // Looks the action up by object name and the result is used unchecked, so each name below must
    // match an action under m_treePopup.
    const auto item = [this](const char *name) { return m_treePopup->findChild<QAction *>(QLatin1String(name)); };
    const bool programOrRegion = level == 2 || level == 3;
    item("mnuTreeProgramListMoveUp")->setEnabled(programOrRegion);
    item("mnuTreeProgramListMoveDown")->setEnabled(programOrRegion);
    item("mnuTreeProgramListCopy")->setEnabled(programOrRegion);
    item("mnuTreeProgramListDelete")->setEnabled(m_document->CanRemove(selected));
    item("mnuTreeProgramListPaste")->setEnabled(m_document->CanPaste(selected));
    for (const char *name : {"mnuTreeProgramListExpand", "mnuTreeProgramListCollapse", "mnuTreeProgramListRename",
                             "mnuCopyLedFactory"})
        item(name)->setEnabled(level > 0);
}

void TMainForm::treePicturesMouseUp(QTreeWidgetItem *node)
{
    // Group nodes have no parent and are passed over; only the category nodes below them open the
    // picker.
    if (!node || !node->parent() || !m_libraryPicker)
        return;
    // The category number counts the category nodes of every group in tree order.
    int category = 0;
    // indexOfChild gives -1 for a group that does not hold the node, and that group's whole count
    // is added. With groups of 3 and 4 categories, the second category of the second group gives 3
    // + 1 = 4.
    for (int g = 0; g < m_treePictures->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = m_treePictures->topLevelItem(g);
        const int at = group->indexOfChild(node);
        if (at >= 0) {
            category += at;
            break;
        }
        category += group->childCount();
    }
    QList<int> pictures;
    if (!m_libraryPicker(this, category, pictures))
        return;
    // The region is added only after the picker is accepted, and selected so that the picture
    // frame is on it before the pictures arrive. Picture 7 of category 4 under a node "Trees" is
    // passed as "Trees_4_7".
    if (AddRegion(1, true)) {
        for (int index : pictures)
            m_propertyPanel->PictureFrame().AddLibraryPicture(
                TTextFormatter::FormatOr(QStringLiteral("%s_%d_%d"), QString(), {node->text(0), category, index}));
    }
    ShowProjectTree();
}
