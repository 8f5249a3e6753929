// The project tree as a view of the project document: a node for each screen, program and
// region, made, moved, renamed and freed as the document announces its changes.
#include "mainform/uMainForm.h"

#include "uBuiltInPictures.h"
#include "uFrameMonitor.h"
#include "tree/uProjectNode.h"

#include <QScrollBar>
#include <QTreeWidget>

void TMainForm::FollowDocument()
{
    TProjectDocument *document = m_document.get();
    connect(document, &TProjectDocument::aboutToReplace, this, [this] { ReleaseProject(); });
    connect(document, &TProjectDocument::replaced, this, [this] {
        FillTree();
        if (Screens().IsEmpty()) {
            m_monitorFrame->ShowNothing();
            ShowNodePanels(nullptr);
        }
    });
    connect(document, &TProjectDocument::fileNameChanged, this, [this] { UpdateCaption(); });
    connect(document, &TProjectDocument::selectRequested, this,
            [this](const TProjectItem &item) { SelectNode(NodeOf(item)); });
    FollowStructure();
}

void TMainForm::FollowStructure()
{
    TProjectDocument *document = m_document.get();
    connect(document, &TProjectDocument::screenAdded, this,
            [this](TLedFactory *screen, int index) { InsertNode(nullptr, index, MakeScreenNode(*screen)); });
    connect(document, &TProjectDocument::screenAboutToBeRemoved, this, [this](TLedFactory *screen) {
        if (screen->Previewing())
            ActionPreviewExecute();
        m_monitorFrame->ReleaseCanvases(*screen);
        m_monitorFrame->ShowNothing();
        DeleteNode(NodeOf(TProjectItem::Of(screen)));
    });
    connect(document, &TProjectDocument::programAdded, this, [this](TLedFactory *screen, TProgramInfo *program, int index) {
        InsertNode(NodeOf(TProjectItem::Of(screen)), index, MakeProgramNode(*screen, *program));
    });
    connect(document, &TProjectDocument::programAboutToBeRemoved, this, [this](TLedFactory *screen, TProgramInfo *program) {
        if (m_monitorFrame->ShownScreen() == screen)
            m_monitorFrame->ShowProgram(-1, 0);
        m_monitorFrame->ReleaseCanvases(*program);
        DeleteNode(NodeOf(TProjectItem::Of(screen, program)));
    });
    // The canvas shows programs by position: it forgets the shown one first.
    connect(document, &TProjectDocument::programAboutToBeMoved, this, [this](TLedFactory *screen) {
        if (m_monitorFrame->ShownScreen() == screen)
            m_monitorFrame->ShowProgram(-1, 0);
    });
    connect(document, &TProjectDocument::programMoved, this, [this](TLedFactory *screen, int from, int to) {
        MoveChildNode(NodeOf(TProjectItem::Of(screen)), from, to);
    });
    connect(document, &TProjectDocument::regionAdded, this,
            [this](TLedFactory *screen, TProgramInfo *program, TRegionInfo *region, int index) {
                InsertNode(NodeOf(TProjectItem::Of(screen, program)), index, MakeRegionNode(*screen, *program, *region));
                if (m_monitorFrame->ShownScreen() == screen &&
                    m_monitorFrame->ProgramIndex() == screen->Programs().IndexOf(program))
                    m_monitorFrame->EnsureCanvases(*program);
            });
    connect(document, &TProjectDocument::regionAboutToBeRemoved, this,
            [this](TLedFactory *, TProgramInfo *, TRegionInfo *region) {
                m_monitorFrame->ReleaseCanvases(*region);
                DeleteNode(static_cast<QTreeWidgetItem *>(region->TreeNode()));
            });
    connect(document, &TProjectDocument::regionMoved, this, [this](TLedFactory *screen, TProgramInfo *program, int from, int to) {
        MoveChildNode(NodeOf(TProjectItem::Of(screen, program)), from, to);
    });
    connect(document, &TProjectDocument::screenRenamed, this, [](TLedFactory *screen) {
        NodeOf(TProjectItem::Of(screen))->setText(0, screen->MonitorInfo().Name());
    });
    connect(document, &TProjectDocument::programRenamed, this, [](TLedFactory *screen, TProgramInfo *program) {
        NodeOf(TProjectItem::Of(screen, program))->setText(0, program->Name());
    });
    connect(document, &TProjectDocument::regionRenamed, this, [](TLedFactory *, TProgramInfo *, TRegionInfo *region) {
        static_cast<QTreeWidgetItem *>(region->TreeNode())->setText(0, region->Name());
    });
}

void TMainForm::ReleaseProject()
{
    if (Locked())
        ActionPreviewExecute();
    // A tree emptied and filled again keeps its scroll bar meanwhile: one hidden and shown
    // again lays out and paints the whole tree twice.
    m_treeScrollPolicy = m_tree->verticalScrollBarPolicy();
    if (m_tree->verticalScrollBar()->isVisible())
        m_tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_monitorFrame->ReleaseAllCanvases();
    m_monitorFrame->ForgetScreen();
    // The nodes leave first: their change of selection must not reach freed screens.
    m_tree->blockSignals(true);
    m_spareNodes += m_tree->invisibleRootItem()->takeChildren();
    m_tree->blockSignals(false);
}

QTreeWidgetItem *TMainForm::NewNode(const QString &text, int image, const TProjectItem &item)
{
    return new TProjectNode(text, TBuiltInPictures::TreeImage(image), image, item);
}

void TMainForm::FillTree()
{
    // A node filled again costs a few writes; a new one costs two allocations to make and
    // two to free, for each of a large project's hundred thousand nodes.
    const QList<QTreeWidgetItem *> spare = std::exchange(m_spareNodes, {});
    const TLedFactoryList &screens = Screens();
    QList<QTreeWidgetItem *> nodes;
    nodes.reserve(screens.Count());
    for (int s = 0; s < screens.Count(); ++s) {
        TLedFactory &screen = *screens[s];
        QTreeWidgetItem *node = RenewNode(s < spare.size() ? spare[s] : nullptr, screen.MonitorInfo().Name(), 0,
                                          TProjectItem::Of(&screen));
        FillScreenBranch(node, screen);
        nodes.append(node);
    }
    for (qsizetype s = nodes.size(); s < spare.size(); ++s)
        delete spare[s];
    // One insertion for the whole tree, unheard: its views hear of it once.
    m_tree->blockSignals(true);
    m_tree->addTopLevelItems(nodes);
    m_tree->blockSignals(false);
}

void TMainForm::InsertNode(QTreeWidgetItem *parent, int index, QTreeWidgetItem *node)
{
    if (parent)
        parent->insertChild(index, node);
    else
        m_tree->insertTopLevelItem(index, node);
}

QTreeWidgetItem *TMainForm::MakeScreenNode(TLedFactory &screen)
{
    QTreeWidgetItem *node = NewNode(screen.MonitorInfo().Name(), 0, TProjectItem::Of(&screen));
    FillScreenBranch(node, screen);
    return node;
}

QTreeWidgetItem *TMainForm::MakeProgramNode(TLedFactory &screen, TProgramInfo &program)
{
    QTreeWidgetItem *node = NewNode(program.Name(), 1, TProjectItem::Of(&screen, &program));
    FillProgramBranch(node, screen, program);
    return node;
}

QTreeWidgetItem *TMainForm::MakeRegionNode(TLedFactory &screen, TProgramInfo &program, TRegionInfo &region)
{
    QTreeWidgetItem *node =
        NewNode(region.Name(), KindImageIndex(region.KindNumber()), TProjectItem::Of(&screen, &program, &region));
    region.SetTreeNode(node);
    HookRegionEvents(region);
    return node;
}

void TMainForm::FillScreenBranch(QTreeWidgetItem *node, TLedFactory &screen)
{
    screen.SetTreeNode(node);
    const auto &programs = screen.Programs().Items();
    KeepChildren(node, static_cast<int>(programs.size()));
    for (int p = 0; p < static_cast<int>(programs.size()); ++p) {
        TProgramInfo &program = *programs[p];
        FillProgramBranch(ChildNode(node, p, program.Name(), 1, TProjectItem::Of(&screen, &program)), screen, program);
    }
}

void TMainForm::FillProgramBranch(QTreeWidgetItem *node, TLedFactory &screen, TProgramInfo &program)
{
    program.SetTreeNode(node);
    const auto &regions = program.Regions().Items();
    KeepChildren(node, static_cast<int>(regions.size()));
    for (int r = 0; r < static_cast<int>(regions.size()); ++r) {
        TRegionInfo &region = *regions[r];
        region.SetTreeNode(ChildNode(node, r, region.Name(), KindImageIndex(region.KindNumber()),
                                     TProjectItem::Of(&screen, &program, &region)));
        HookRegionEvents(region);
    }
}

QTreeWidgetItem *TMainForm::RenewNode(QTreeWidgetItem *spare, const QString &text, int image, const TProjectItem &item)
{
    if (spare && spare->type() == TProjectNode::Type) {
        static_cast<TProjectNode *>(spare)->Reset(text, TBuiltInPictures::TreeImage(image), image, item);
        return spare;
    }
    delete spare;
    return NewNode(text, image, item);
}

QTreeWidgetItem *TMainForm::ChildNode(QTreeWidgetItem *parent, int index, const QString &text, int image,
                                      const TProjectItem &item)
{
    if (index < parent->childCount()) {
        QTreeWidgetItem *child = parent->child(index);
        if (child->type() == TProjectNode::Type)
            return RenewNode(child, text, image, item);
        delete parent->takeChild(index);
    }
    QTreeWidgetItem *node = NewNode(text, image, item);
    parent->insertChild(index, node);
    return node;
}

void TMainForm::KeepChildren(QTreeWidgetItem *node, int count)
{
    while (node->childCount() > count)
        delete node->takeChild(node->childCount() - 1);
}

void TMainForm::DeleteNode(QTreeWidgetItem *node)
{
    m_tree->blockSignals(true);
    delete node;
    m_tree->blockSignals(false);
}

void TMainForm::MoveChildNode(QTreeWidgetItem *parent, int from, int to)
{
    m_tree->blockSignals(true);
    QTreeWidgetItem *node = parent->takeChild(from);
    parent->insertChild(to, node);
    m_tree->blockSignals(false);
}
