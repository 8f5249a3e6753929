// Changes of the project's structure: adding screens, programs and regions within the
// card model's limits, deleting, copying and pasting, moving, renaming and cloning.
#include "uMainForm.h"

#include "frames/uFrameOptionDynamicBackground.h"
#include "frames/uFrameOptionPicture.h"
#include "config/uCardModelInfo.h"
#include "uFrameMonitor.h"
#include "language/uLanguageHandler.h"
#include "language/uMessageBoxes.h"
#include "regions/uRegionFactory.h"
#include "config/uSystemConfigHandler.h"
#include "language/uTextFormatter.h"
#include "tree/uProjectNode.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

namespace {

// Pairs a language key with the fallback pattern used for that kind of region. Both pointers refer
// to string literals, so an entry can be returned by value and kept.
struct TRegionKindText
{
    const char *key;
    // UTF-16 text in which %d stands for the region's number; MakeRegionName converts it with
    // QString::fromUtf16.
    const char16_t *pattern;
};

// Looks the kind up by position in the table, so the order of the entries is the numbering of the
// kinds: 0 is text, 1 is picture, 6 is temperature. A new kind must go at the place of its number.
TRegionKindText RegionNameOf(int kind)
{
    static const TRegionKindText kinds[] = {
        {"Messages.RegionNameText", u"字幕%d"},       {"Messages.RegionNamePicture", u"图文%d"},
        {"Messages.RegionNameClock", u"时钟%d"},      {"Messages.RegionNameWatch", u"表盘%d"},
        {"Messages.RegionNameFlashText", u"炫动字%d"}, {"Messages.RegionNameTiming", u"计时%d"},
        {"Messages.RegionNameTempreture", u"温度%d"},
    };
    // The bound 7 is the table's length and must grow with it. A negative kind or one from 7 up
    // gets the general region name instead of reading outside the table.
    if (kind >= 0 && kind < 7)
        return kinds[kind];
    return {"Messages.RegionNameDefaul", u"区域%d"};
}

int ImageOf(const QTreeWidgetItem *node)
{
    return node->data(0, TProjectNode::ImageRole).toInt();
}

// The parent owns the node once addChild has run; the returned pointer is only for further set-up
// and becomes invalid when the parent is deleted.
QTreeWidgetItem *NewChildNode(QTreeWidgetItem *parent, const QString &text, int image)
{
    // Made whole before it joins the tree, so the tree's views see it as it is.
    QTreeWidgetItem *node = TMainForm::NewNode(text, image, 0);
    parent->addChild(node);
    return node;
}

} // namespace

// ---- names -------------------------------------------------------------------------

QString TMainForm::MakeUniqueName(const QString &pattern, int number, QTreeWidgetItem *parent) const
{
    // A null parent means the screens at the top level. Only the siblings' visible texts are
    // compared, case-sensitively, so the same name may occur under another parent.
    QStringList taken;
    const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
    for (int i = 0; i < count; ++i)
        taken << (parent ? parent->child(i) : m_tree->topLevelItem(i))->text(0);
    const auto format = [&](int n) { return TTextFormatter::FormatOr(pattern, pattern, {n}); };
    const QString candidate = format(number);
    // The suggested number is tried first; when it is taken the search restarts low and fills
    // gaps. With 显示屏1 and 显示屏3 present and number 3, the candidate 显示屏3 is taken, 显示屏1 is too, and
    // 显示屏2 is returned.
    if (!taken.contains(candidate))
        return candidate;
    // A pattern without a number ("节目") is followed by one: 节目, 节目2, 节目3, ...
    const bool numbered = format(1) != format(2);
    // The loop has no upper bound but must end, because each step gives a different name and the
    // list of taken names is finite.
    for (int n = numbered ? 1 : 2;; ++n) {
        const QString next = numbered ? format(n) : pattern + QString::number(n);
        if (!taken.contains(next))
            return next;
    }
}

QString TMainForm::MakeCloneName(const QString &name, QTreeWidgetItem *parent) const
{
    // The copy's name is prefix, space, old name, and from the second copy on a number stands
    // between them: 复件 A, then 复件 (2) A, then 复件 (3) A. Copying a copy puts another prefix in
    // front.
    QStringList taken;
    const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
    for (int i = 0; i < count; ++i)
        taken << (parent ? parent->child(i) : m_tree->topLevelItem(i))->text(0);
    const QString prefix = FormText(QStringLiteral("Messages.CloneAddText"), QStringLiteral("复件"));
    QString candidate = prefix + QLatin1Char(' ') + name;
    for (int n = 2; taken.contains(candidate); ++n)
        candidate = prefix + QStringLiteral(" (") + QString::number(n) + QStringLiteral(") ") + name;
    return candidate;
}

QString TMainForm::MakeRegionName(int kind, QTreeWidgetItem *programNode) const
{
    // Siblings of the same kind are recognised by their tree image, not by their model objects, so
    // kinds sharing an image would be counted together. With two such siblings the suggestion is
    // number 3, and MakeUniqueName moves on if that is taken.
    const TRegionKindText text = RegionNameOf(kind);
    const int image = KindImageIndex(kind);
    int same = 0;
    for (int i = 0; i < programNode->childCount(); ++i)
        same += ImageOf(programNode->child(i)) == image ? 1 : 0;
    return MakeUniqueName(FormText(QLatin1String(text.key), QString::fromUtf16(text.pattern)), same + 1, programNode);
}

// ---- limits ------------------------------------------------------------------------

bool TMainForm::CheckProgramLimit(TLedFactory &screen, int count)
{
    // The count is the number of programs about to be added, not the total. The warning is shown
    // here, so callers only have to give up when this returns false.
    const TCardModelInfo model = screen.MonitorInfo().GetCardModelRecord();
    if (!screen.ExceedsMaxPrograms(count, model))
        return true;
    ShowWarning(this, FormFormat(QStringLiteral("Messages.MaxProgramCountInfo"), QStringLiteral("最大支持%d个节目！"),
                                 {model.MaxPrograms}),
                m_appCaption);
    return false;
}

bool TMainForm::CheckRegionLimit(TLedFactory &screen, const TProgramInfo &program, int count)
{
    // Takes the program separately from the screen, so that PasteProgram can test against an empty
    // program instead of one already in the list.
    const TCardModelInfo model = screen.MonitorInfo().GetCardModelRecord();
    if (!TLedFactory::ExceedsMaxRegions(program, count, model))
        return true;
    ShowWarning(this, FormFormat(QStringLiteral("Messages.MaxRegionCountInfo"), QStringLiteral("最大支持%d个区域！"),
                                 {model.MaxRegions}),
                m_appCaption);
    return false;
}

bool TMainForm::CheckRegionKindLimit(TLedFactory &screen, const TProgramInfo &program, int kind, int count)
{
    // Tests the limit for one kind of region, which applies in addition to the overall region
    // limit; callers check both before they change anything.
    const TCardModelInfo model = screen.MonitorInfo().GetCardModelRecord();
    int limit = 0;
    if (!TLedFactory::ExceedsMaxRegionsOfKind(program, kind, count, limit, model))
        return true;
    ShowWarning(this, FormFormat(QStringLiteral("Messages.MaxRegionDetailCountInfo"), QStringLiteral("该区域最大支持%d个！"),
                                 {limit}),
                m_appCaption);
    return false;
}

// ---- adding ------------------------------------------------------------------------

TLedFactory *TMainForm::AddScreen(bool useDefaults, bool select)
{
    // Returns null only when the parameter dialog is turned down. The node and the screen object
    // are made after that point, so a cancelled dialog leaves neither behind.
    ShowProjectTree();
    // The number of existing screens serves twice: as the zero-based id of the new screen and,
    // plus one, as the number suggested for its name.
    const int n = ScreenNodeCount();
    const QString name =
        MakeUniqueName(FormText(QStringLiteral("Messages.MonitorName"), QStringLiteral("显示屏%d")), n + 1, nullptr);

    // The first card model supplies the starting values. The size is 1024 by 128 unless the model
    // allows less: a model with a maximum width of 512 starts at 512.
    TCardModelInfo record;
    m_cardModels->GetModel(0, record);
    TMonitorInfo params;
    params.SetWidth(qMin(1024, record.MaxWidth));
    params.SetHeight(qMin(128, record.MaxHeight));
    params.SetColorMode(0);
    params.SetColorGrayed(0);
    params.ControlCardInfo().SetModel(record.Name);
    params.SetScanSetIndex(0);
    bool advanced = false;
    if (!useDefaults) {
        const QString caption = m_language->GetText(QStringLiteral("TdlgMonitorSetting"), QStringLiteral("Caption"),
                                                    QStringLiteral("屏幕参数")) +
                                QStringLiteral(" - ") + name;
        if (!m_screenParamsEditor(this, caption, !m_screens.IsEmpty(), params, advanced))
            return nullptr;
        // The dialog may have changed the card or the colours, so the record is looked up again;
        // the card fields set further down come from it. The lookup takes the colour mode counted
        // from 1, while the parameters count from 0.
        m_cardModels->FindModel(params.ControlCardInfo().Model(), params.ColorMode() + 1, params.ColorGrayed(), record);
    }

    QTreeWidgetItem *node = NewNode(name, 0, 0);
    m_tree->addTopLevelItem(node);
    auto created = std::make_unique<TLedFactory>();
    TLedFactory &screen = *created;
    screen.SetId(n);
    // A new screen takes over the GPRS settings of the first screen that uses that protocol. This
    // runs before the new screen joins the list, so it cannot find itself.
    for (const auto &other : m_screens.Items()) {
        if (other->MonitorInfo().CommunicationParameter().ProtocolType() == TProtocolType::Gprs) {
            screen.MonitorInfo().CommunicationParameter().GprsParameter().Assign(
                other->MonitorInfo().CommunicationParameter().GprsParameter());
            break;
        }
    }
    // The list takes ownership here and the unique_ptr is empty afterwards; from now on only the
    // reference taken above may be used.
    m_screens.Add(std::move(created));

    TMonitorInfo &info = screen.MonitorInfo();
    info.SetName(node->text(0));
    info.SetWidth(params.Width());
    info.SetHeight(params.Height());
    info.SetColorMode(params.ColorMode());
    info.SetColorGrayed(params.ColorGrayed());
    info.ControlCardInfo().SetModel(record.Name);
    info.ControlCardInfo().SetColorCount(record.ColorCount);
    info.ControlCardInfo().SetGreyScale(record.GreyMode);
    info.ControlCardInfo().SetStorageSize(record.StorageSize());
    info.SetScanSetIndex(params.ScanSetIndex());
    // These timing and gamma values are taken from the dialog. With defaults they are left as the
    // new TLedFactory set them.
    if (!useDefaults) {
        info.SetThreshold(params.Threshold());
        info.SetDotFrequency(params.DotFrequency());
        info.SetUseAutoDotFrequency(params.UseAutoDotFrequency());
        info.SetLineBlanking(params.LineBlanking());
        info.SetUseAutoLineBlanking(params.UseAutoLineBlanking());
        info.SetInterlaceControl(params.InterlaceControl());
        info.SetGammaReviseValue(params.GammaReviseValue());
    }
    info.SetUseAdvancedConfig(!useDefaults && advanced);

    screen.SetTreeNode(node);
    // A node's data is the one-based position of its object in the owning list, so the count right
    // after adding is the right value. Zero marks a node without an object.
    SetNodeData(node, m_screens.Count());
    if (select)
        SelectNode(node);
    return &screen;
}

TProgramInfo *TMainForm::AddProgram(bool select)
{
    // Finds the screen to add to from the selection, where level 1 is a screen, 2 a program and 3
    // a region. With no screen in the project one is asked for first, and declining it ends the
    // call.
    ShowProjectTree();
    QTreeWidgetItem *screenNode = nullptr;
    if (ScreenNodeCount() == 0) {
        if (!AddScreen(false, false))
            return nullptr;
        screenNode = ScreenNodeAt(0);
    } else {
        QTreeWidgetItem *selected = SelectedNode();
        switch (NodeLevel(selected)) {
        // At level 0 there is no node to start from, so the first screen is used.
        case 0:
            screenNode = ScreenNodeAt(0);
            break;
        case 1:
            screenNode = selected;
            break;
        case 2:
            screenNode = selected->parent();
            break;
        default:
            screenNode = selected->parent()->parent();
            break;
        }
    }
    TLedFactory *screen = ScreenOfNode(screenNode);
    // The limit is tested before the node is made, so a refusal leaves the tree and the program
    // list in step. A screen added just above stays in the project.
    if (!screen || !CheckProgramLimit(*screen, 1))
        return nullptr;
    const QString name = MakeUniqueName(FormText(QStringLiteral("Messages.ProgramName"), QStringLiteral("节目")),
                                        screenNode->childCount() + 1, screenNode);
    QTreeWidgetItem *node = NewChildNode(screenNode, name, 1);
    std::unique_ptr<TProgramInfo> created = screen->NewProgram();
    TProgramInfo &program = *created;
    program.SetName(name);
    program.SetTreeNode(node);
    // The program takes the canvas's present zoom and starts hidden; selecting its node is a
    // separate step that the caller may leave out.
    program.SetZoom(m_monitorFrame->Zoom());
    program.SetVisible(false);
    screen->Programs().Add(std::move(created));
    SetNodeData(node, screen->Programs().Count());
    if (select)
        SelectNode(node);
    return &program;
}

TRegionInfo *TMainForm::AddRegion(int kind, bool select)
{
    // Works out the target program, adding a screen or program where one is needed, then checks
    // the limits, creates the region and links it to its node. Returns null when a step is
    // declined or refused; a screen or program added on the way is kept.
    ShowProjectTree();
    QTreeWidgetItem *programNode = nullptr;
    QTreeWidgetItem *selected = SelectedNode();
    if (ScreenNodeCount() == 0) {
        if (!AddScreen(false, false) || !AddProgram(false))
            return nullptr;
        // The project was empty, so the new screen is the first top-level node and the new program
        // its first child.
        programNode = ScreenNodeAt(0)->child(0);
    } else if (ScreenNodeCount() == 1 && ScreenNodeAt(0)->childCount() == 0) {
        if (!AddProgram(false))
            return nullptr;
        programNode = ScreenNodeAt(0)->child(0);
    } else {
        switch (NodeLevel(selected)) {
        case 0:
            if (ScreenNodeAt(0)->childCount() == 0) {
                SelectNode(ScreenNodeAt(0));
                if (!AddProgram(false))
                    return nullptr;
            }
            programNode = ScreenNodeAt(0)->child(0);
            break;
        case 1:
            // AddProgram reads the selection itself, and that is this screen, so the program lands
            // here. A screen that already has programs gets the region in its first one.
            if (selected->childCount() == 0 && !AddProgram(false))
                return nullptr;
            programNode = selected->child(0);
            break;
        case 2:
            programNode = selected;
            break;
        default:
            programNode = selected->parent();
            break;
        }
    }
    TLedFactory *screen = ScreenOfNode(programNode);
    TProgramInfo *program = ProgramOfNode(programNode);
    if (!screen || !program || !CheckRegionLimit(*screen, *program, 1) ||
        !CheckRegionKindLimit(*screen, *program, kind, 1))
        return nullptr;

    TRegionBaseInfo base;
    base.AssignName(MakeRegionName(kind, programNode));
    base.SetX(0);
    base.SetY(0);
    // Without a current program the region is a square as high as the screen, at 0,0: a screen 256
    // wide and 64 high gives 64 by 64. With one, its largest square and the corner of its inner
    // rectangle are used.
    int side = screen->MonitorInfo().Height();
    if (TProgramInfo *current = screen->GetCurrentProgram()) {
        side = current->GetMaxSquareSide();
        base.SetX(current->GetInnerRect().left());
        base.SetY(current->GetInnerRect().top());
    }
    base.SetWidth(side);
    base.SetHeight(side);

    // The factory takes the height before the width. It may return null, which is why the node is
    // made only after the check.
    std::unique_ptr<TRegionInfo> created =
        TRegionFactory::Create(kind, screen->MonitorInfo().Height(), screen->MonitorInfo().Width(), &base);
    if (!created)
        return nullptr;
    QTreeWidgetItem *node = NewChildNode(programNode, base.Name(), KindImageIndex(kind));
    // The region is not in the program's list yet, so the node carries 0, meaning no object, until
    // the position is known below.
    SetNodeData(node, 0);
    TRegionInfo &region = *created;
    region.SetTreeNode(node);
    HookRegionEvents(region);
    region.SetColorMode(screen->MonitorInfo().ColorMode());
    program->Regions().Add(std::move(created));
    SetNodeData(node, program->Regions().IndexOf(&region) + 1);
    // Only the program on the canvas needs its control at once; others get theirs when first
    // shown. ProgramIndex counts from 0 and node data from 1, hence the minus one. The content is
    // updated after this, when the control exists.
    if (m_monitorFrame->ShownScreen() == screen && m_monitorFrame->ProgramIndex() == NodeData(programNode) - 1)
        m_monitorFrame->EnsureCanvases(*program);
    region.UpdateContent();
    if (select)
        SelectNode(node);
    return &region;
}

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
    // The flag must be up before AddRegion, because that call also selects the new node. It is
    // taken back only when no region was made; after a success it stays set.
    m_newPictureRegionPending = true;
    if (!AddRegion(1, true))
        m_newPictureRegionPending = false;
}

void TMainForm::ActionAddAmimateBackgroundExecute()
{
    if (Locked() || !m_currentScreen || m_currentScreen->Programs().IsEmpty())
        return;
    TProgramInfo *program = m_currentScreen->GetCurrentProgram();
    if (!program)
        return;
    // The cast relies on TreeNode holding the QTreeWidgetItem that was given to SetTreeNode. The
    // program is selected before the background frame is opened.
    SelectNode(static_cast<QTreeWidgetItem *>(program->TreeNode()));
    DynamicBackgroundFrame().ShowLight(true);
}

// ---- deleting ----------------------------------------------------------------------

bool TMainForm::IsInSubtree(const QTreeWidgetItem *node, const QTreeWidgetItem *root) const
{
    // Climbs from the node through its parents. A node counts as part of its own subtree, and a
    // null node gives false.
    for (; node; node = node->parent()) {
        if (node == root)
            return true;
    }
    return false;
}

void TMainForm::RenumberChildren(QTreeWidgetItem *parent, int from)
{
    const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
    for (int i = from; i < count; ++i) {
        QTreeWidgetItem *child = parent ? parent->child(i) : m_tree->topLevelItem(i);
        // Nodes with 0 have no object and keep that mark; the others get their place plus one.
        if (NodeData(child) != 0)
            SetNodeData(child, i + 1);
    }
}

void TMainForm::DeleteNodeObject(QTreeWidgetItem *node)
{
    // Frees only the model object; the tree node and the numbers of its siblings are the caller's
    // work. The index comes from the node's data, so this must run before that data is changed.
    const int index = NodeData(node) - 1;
    switch (NodeLevel(node)) {
    case 1: {
        TLedFactory *screen = ScreenOfNode(node);
        if (!screen)
            return;
        if (screen->Previewing())
            ActionPreviewExecute();
        // Canvas controls are filed under the addresses of model objects, so they are released
        // while the screen still exists. The canvas and m_currentScreen let go of it next, as both
        // would point to freed memory after Delete.
        m_monitorFrame->ReleaseCanvases(*screen);
        m_monitorFrame->ShowNothing();
        m_currentScreen = nullptr;
        m_screens.Delete(index);
        // The screens after it move up one place, and their ids with them.
        for (int i = index; i < m_screens.Count(); ++i)
            m_screens[i]->SetId(i);
        break;
    }
    case 2: {
        TLedFactory *screen = ScreenOfNode(node);
        TProgramInfo *program = ProgramOfNode(node);
        if (!screen || !program)
            return;
        // The canvas is told to show no program before this one is freed, even if another program
        // of the same screen is the one shown.
        if (m_monitorFrame->ShownScreen() == screen)
            m_monitorFrame->ShowProgram(-1, 0);
        m_monitorFrame->ReleaseCanvases(*program);
        screen->Programs().Delete(index);
        break;
    }
    case 3: {
        TProgramInfo *program = ProgramOfNode(node);
        TRegionInfo *region = RegionOfNode(node);
        if (!program || !region)
            return;
        m_monitorFrame->ReleaseCanvases(*region);
        program->Regions().Delete(index);
        break;
    }
    default:
        break;
    }
}

void TMainForm::mnuTreeProgramListDeleteClick()
{
    if (Locked())
        return;
    QTreeWidgetItem *node = SelectedNode();
    if (!node)
        return;
    // A project keeps at least one screen; programs and regions may be deleted down to none.
    if (NodeLevel(node) == 1 && m_screens.Count() <= 1) {
        ShowWarning(this, FormText(QStringLiteral("Messages.WarnOnDeleteOneMonitor"),
                                   QStringLiteral("不能删除，工程必须至少存在一个屏幕！")),
                    m_appCaption);
        return;
    }
    if (AskYesNo(this, FormText(QStringLiteral("Messages.ConfDeleteProgramListNode"), QStringLiteral("确认要删除吗？")),
                 m_appCaption) != IDYES)
        return;
    QTreeWidgetItem *parent = node->parent();
    const int position = parent ? parent->indexOfChild(node) : m_tree->indexOfTopLevelItem(node);
    DeleteNodeObject(node);
    // The object is gone but the node is still in the tree, so it is marked as having none.
    SetNodeData(node, 0);
    // The node is still in place here, so a later sibling's old index is its new one-based number.
    // Deleting position 1 of 4 gives the sibling at index 2 the number 2 and the one at index 3
    // the number 3.
    for (int i = position + 1, n = parent ? parent->childCount() : ScreenNodeCount(); i < n; ++i) {
        QTreeWidgetItem *sibling = parent ? parent->child(i) : ScreenNodeAt(i);
        if (NodeData(sibling) != 0)
            SetNodeData(sibling, i);
    }
    // The copy source never outlives what it points to, also when an ancestor goes.
    if (m_copySource && IsInSubtree(m_copySource, node))
        m_copySource = nullptr;
    // Deleting an item makes the tree choose another current item. The signals are held back so
    // that no handler runs in the middle of this; the new selection is made below.
    m_tree->blockSignals(true);
    delete node;
    m_tree->blockSignals(false);

    QTreeWidgetItem *next = nullptr;
    // The sibling that moved into the gap is selected, or the last one: after deleting position 2
    // of 3, min(2, 1) gives 1. Without siblings the parent is next.
    if (parent && parent->childCount() > 0)
        next = parent->child(qMin(position, parent->childCount() - 1));
    else if (parent)
        next = parent;
    else if (ScreenNodeCount() > 0)
        next = ScreenNodeAt(qMin(position, ScreenNodeCount() - 1));
    if (next) {
        // The tree may already have made this node current while signals were blocked. Clearing it
        // silently first turns SelectNode into a real change that handlers get to see.
        m_tree->blockSignals(true);
        m_tree->setCurrentItem(nullptr);
        m_tree->blockSignals(false);
        SelectNode(next);
    } else {
        treeProgramListChange(nullptr);
    }
}

// ---- copy and paste ----------------------------------------------------------------

void TMainForm::mnuTreeProgramListCopyClick()
{
    // Only the node is remembered, and the object is cloned at paste time. Changes made between
    // copy and paste are therefore in the pasted copy, and one copy can be pasted repeatedly.
    QTreeWidgetItem *node = SelectedNode();
    if (NodeLevel(node) == 2 || NodeLevel(node) == 3)
        m_copySource = node;
}

void TMainForm::PasteRegion(QTreeWidgetItem *target)
{
    // A region goes into the selected program or beside the selected region. On a screen node
    // there is no program to choose, so nothing is pasted.
    QTreeWidgetItem *programNode = NodeLevel(target) == 2 ? target : NodeLevel(target) == 3 ? target->parent() : nullptr;
    TRegionInfo *source = RegionOfNode(m_copySource);
    TLedFactory *screen = ScreenOfNode(programNode);
    TProgramInfo *program = ProgramOfNode(programNode);
    if (!programNode || !source || !screen || !program)
        return;
    if (!CheckRegionLimit(*screen, *program, 1) || !CheckRegionKindLimit(*screen, *program, source->KindNumber(), 1))
        return;
    std::unique_ptr<TRegionInfo> clone = source->Clone();
    clone->BaseInfo().AssignName(MakeCloneName(source->Name(), programNode));
    clone->SetColorMode(screen->MonitorInfo().ColorMode());
    TRegionInfo &region = *clone;
    program->Regions().Add(std::move(clone));
    // The clone was appended, so this is its zero-based position in the list.
    int counter = program->Regions().Count() - 1;
    QTreeWidgetItem *node = AddRegionNode(programNode, region, counter);
    if (m_monitorFrame->ShownScreen() == screen && m_monitorFrame->ProgramIndex() == NodeData(programNode) - 1)
        m_monitorFrame->EnsureCanvases(*program);
    region.UpdateContent();
    SelectNode(node);
}

void TMainForm::PasteProgram(QTreeWidgetItem *target)
{
    // Any node can be the target: the climb ends at its screen, and the copy is appended after
    // that screen's programs.
    QTreeWidgetItem *screenNode = target;
    while (screenNode->parent())
        screenNode = screenNode->parent();
    TProgramInfo *source = ProgramOfNode(m_copySource);
    TLedFactory *screen = ScreenOfNode(screenNode);
    if (!source || !screen || !CheckProgramLimit(*screen, 1))
        return;
    // The copy's regions must fit an empty program of the card model.
    const TProgramInfo empty(screen->MonitorInfo().Height(), screen->MonitorInfo().Width());
    if (!CheckRegionLimit(*screen, empty, source->Regions().Count()))
        return;
    // Each kind present is tested with its full number at once: three texts and one clock are
    // tested as 3 and 1. As all limits are checked before cloning, a refusal leaves nothing half
    // pasted.
    for (int kind = 0; kind < 7; ++kind) {
        int count = 0;
        for (const auto &region : source->Regions().Items())
            count += region->KindNumber() == kind ? 1 : 0;
        if (count > 0 && !CheckRegionKindLimit(*screen, empty, kind, count))
            return;
    }
    std::unique_ptr<TProgramInfo> clone = source->Clone();
    clone->SetScreen(screen);
    // The size is set as width, height, the reverse of the constructor above. It is set before the
    // loop, so that the regions work out their image bounds with the clone already fitted to its
    // screen.
    clone->SetScreenSize(screen->MonitorInfo().Width(), screen->MonitorInfo().Height());
    for (const auto &region : clone->Regions().Items()) {
        region->SetColorMode(screen->MonitorInfo().ColorMode());
        region->UpdateImageBounds();
    }
    clone->SetVisible(false);
    clone->SetName(MakeCloneName(source->Name(), screenNode));
    TProgramInfo &program = *clone;
    screen->Programs().Add(std::move(clone));
    int counter = screen->Programs().Count() - 1;
    QTreeWidgetItem *node = AddProgramNode(screenNode, program, counter);
    SelectNode(node);
}

void TMainForm::mnuTreeProgramListPasteClick()
{
    QTreeWidgetItem *target = SelectedNode();
    // Pasting works only within the screen the source belongs to; the popup menu applies the same
    // condition to its Paste item.
    if (Locked() || !m_copySource || !target || ScreenOfNode(m_copySource) != ScreenOfNode(target))
        return;
    if (NodeLevel(m_copySource) == 3)
        PasteRegion(target);
    else if (NodeLevel(m_copySource) == 2)
        PasteProgram(target);
}

// ---- moving, renaming, cloning -------------------------------------------------------

void TMainForm::MoveNode(int step)
{
    QTreeWidgetItem *node = SelectedNode();
    if (!node) {
        ShowWarning(this, FormText(QStringLiteral("Messages.AskToSelectOneTreeNode"), QStringLiteral("请选择一个节点！")),
                    m_appCaption);
        return;
    }
    const int level = NodeLevel(node);
    QTreeWidgetItem *parent = node->parent();
    if ((level != 2 && level != 3) || !parent)
        return;
    const int from = parent->indexOfChild(node);
    // The step is -1 for up and 1 for down. Exchange swaps two entries while the tree takes out
    // and reinserts one, and the two agree only for neighbours, so a larger step would break the
    // match between nodes and objects.
    const int to = from + step;
    if (to < 0 || to >= parent->childCount())
        return;
    TLedFactory *screen = ScreenOfNode(node);
    if (level == 2) {
        // The canvas shows programs by position: let it forget the shown one first.
        if (m_monitorFrame->ShownScreen() == screen)
            m_monitorFrame->ShowProgram(-1, 0);
        screen->Programs().Exchange(from, to);
    } else {
        ProgramOfNode(node)->Regions().Exchange(from, to);
    }
    m_tree->blockSignals(true);
    // The target index holds after the removal too: moving B from 1 to 2 in A, B, C leaves A, C,
    // and inserting at 2 gives A, C, B.
    parent->takeChild(from);
    parent->insertChild(to, node);
    m_tree->blockSignals(false);
    RenumberChildren(parent, 0);
    if (screen)
        ProjectChanged(screen);
    // The node may be current already, and selecting it again would then signal nothing. For a
    // program the canvas was emptied above, so the change must be noticed for it to be shown
    // again.
    m_tree->blockSignals(true);
    m_tree->setCurrentItem(nullptr);
    m_tree->blockSignals(false);
    SelectNode(node);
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

void TMainForm::mnuTreeProgramListRenameClick()
{
    QTreeWidgetItem *node = SelectedNode();
    if (!node) {
        ShowWarning(this, FormText(QStringLiteral("AskToSelectOneTreeNode"), QStringLiteral("请选择一个节点！")),
                    m_appCaption);
        return;
    }
    // Qt opens the in-place editor only for items flagged as editable.
    m_tree->editItem(node);
}

bool TMainForm::treeProgramListEdited(QTreeWidgetItem *node, const QString &text)
{
    // Returns true only when both the node's text and the object's name have changed. An empty or
    // unchanged text is turned down without a message.
    if (!node || text.isEmpty() || text == node->text(0))
        return false;
    switch (NodeLevel(node)) {
    case 1: {
        TLedFactory *screen = ScreenOfNode(node);
        if (!screen)
            return false;
        // Only screens are held to unique names here; programs and regions accept a name that a
        // sibling already has.
        for (int i = 0; i < ScreenNodeCount(); ++i) {
            if (ScreenNodeAt(i) != node && ScreenNodeAt(i)->text(0) == text) {
                ShowWarning(this, FormText(QStringLiteral("ScreeNameRepeat"), QStringLiteral("屏幕名称不允许重复!")),
                            m_appCaption);
                return false;
            }
        }
        // The old name is needed to find the GPRS card entry, so it is read before anything is
        // renamed. If the entry cannot be renamed, the node and the screen keep the old name.
        const QString old = screen->MonitorInfo().Name();
        if (m_config->IsGprsCardName(old)) {
            if (!m_config->RenameGprsCard(old, text))
                return false;
            node->setText(0, text);
            screen->MonitorInfo().SetName(text);
            // The project is saved after the screen has its new name, so the stored project agrees
            // with the renamed card entry.
            ActionSaveProjectExecute();
        } else {
            node->setText(0, text);
            screen->MonitorInfo().SetName(text);
        }
        UpdateCaption();
        return true;
    }
    case 2:
        if (TProgramInfo *program = ProgramOfNode(node)) {
            node->setText(0, text);
            program->SetName(text);
            return true;
        }
        return false;
    case 3:
        if (TRegionInfo *region = RegionOfNode(node)) {
            node->setText(0, text);
            region->SetName(text);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TMainForm::mnuTreeProgramListExpandClick()
{
    if (QTreeWidgetItem *node = SelectedNode())
        node->setExpanded(true);
}

void TMainForm::mnuTreeProgramListCollapseClick()
{
    if (QTreeWidgetItem *node = SelectedNode())
        node->setExpanded(false);
}

void TMainForm::mnuCopyLedFactoryClick()
{
    if (Locked() || !m_currentScreen)
        return;
    std::unique_ptr<TLedFactory> clone = m_currentScreen->Clone();
    // The count before adding is the index the clone will have, which keeps ids equal to positions
    // as DeleteNodeObject also does.
    clone->SetId(m_screens.Count());
    clone->MonitorInfo().SetName(MakeCloneName(m_currentScreen->MonitorInfo().Name(), nullptr));
    TLedFactory &screen = *clone;
    m_screens.Add(std::move(clone));
    int counter = m_screens.Count() - 1;
    QTreeWidgetItem *node = AddScreenNode(screen, counter);
    // Goes as deep as the copy allows: the first region of the first program, else the first
    // program, else the screen itself.
    if (node->childCount() > 0) {
        node = node->child(0);
        if (node->childCount() > 0)
            node = node->child(0);
    }
    SelectNode(node);
}

void TMainForm::PopupMenuTreeProgramListPopup()
{
    QTreeWidgetItem *node = SelectedNode();
    const int level = NodeLevel(node);
    // Actions are found by object name and the result is used unchecked, so the names here must
    // match those given to the menu's actions.
    const auto item = [this](const char *name) { return m_treePopup->findChild<QAction *>(QLatin1String(name)); };
    const bool programOrRegion = level == 2 || level == 3;
    item("mnuTreeProgramListMoveUp")->setEnabled(programOrRegion);
    item("mnuTreeProgramListMoveDown")->setEnabled(programOrRegion);
    item("mnuTreeProgramListCopy")->setEnabled(programOrRegion);
    item("mnuTreeProgramListDelete")->setEnabled(programOrRegion || (level == 1 && m_screens.Count() > 1));
    bool paste = false;
    // A copied program can be pasted on any node of its screen, a copied region only on a program
    // or region, matching what PasteProgram and PasteRegion accept.
    if (node && m_copySource && ScreenOfNode(m_copySource) == ScreenOfNode(node))
        paste = NodeLevel(m_copySource) == 2 || programOrRegion;
    item("mnuTreeProgramListPaste")->setEnabled(paste);
    for (const char *name : {"mnuTreeProgramListExpand", "mnuTreeProgramListCollapse", "mnuTreeProgramListRename",
                             "mnuCopyLedFactory"})
        item(name)->setEnabled(node != nullptr);
}

void TMainForm::treePicturesMouseUp(QTreeWidgetItem *node)
{
    // Top-level nodes are groups, not categories, so a click on one does nothing.
    if (!node || !node->parent() || !m_libraryPicker)
        return;
    // The category number counts the category nodes of every group in tree order.
    int category = 0;
    // With groups of 3 and 4 categories, the second category of the second group adds 3 for the
    // first group and 1 for its place, giving 4.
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
    // The region is made and selected before the pictures are added, since the picture frame is
    // not told which region they are for. If the region is refused, the chosen pictures are
    // dropped.
    if (AddRegion(1, true)) {
        for (int index : pictures)
            PictureFrame().AddLibraryPicture(
                TTextFormatter::FormatOr(QStringLiteral("%s_%d_%d"), QString(), {node->text(0), category, index}));
    }
    ShowProjectTree();
}
