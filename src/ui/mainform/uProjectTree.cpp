/*
 * Keeps a tree widget in step with the project document: the document's signals insert, move,
 * rename and delete nodes, and a map from object address to node finds the one to touch. When a
 * project is replaced, its nodes are taken out of the tree and kept, then filled again for the
 * next project, so aboutToReplace has to arrive before replaced. After that, ShowOpened marks
 * missing files, selects an item and gives the scroll bar its policy back. Selection leaves
 * through currentChanged, and steps that would disturb it run with the view's signals blocked.
 */
#include "mainform/uProjectTree.h"

#include "language/uLanguageHandler.h"
#include "regions/uItemFileLocator.h"
#include "regions/uPictureRegionInfo.h"
#include "tree/uProjectNode.h"
#include "uBuiltInPictures.h"

#include <QDir>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// The object a node stands for: its region, else its program, else its screen.
const void *ObjectOf(const TProjectItem &item)
{
    // The deepest pointer is the key, since a region's item also carries its program and screen.
    // Asked in the other order, a whole branch would share its screen's key.
    if (item.Region)
        return item.Region;
    if (item.Program)
        return item.Program;
    return item.Screen;
}

} // namespace

TProjectTree::TProjectTree(QTreeWidget &view, TProjectDocument &document, const TLanguageHandler *language,
                           QObject *parent)
    : QObject(parent), m_view(view), m_document(document), m_language(language)
{
    // A null node is passed on too, so listeners also hear when no node is current.
    connect(&m_view, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { Q_EMIT currentChanged(ItemOf(current)); });
    FollowDocument();
    FollowStructure();
}

TProjectTree::~TProjectTree()
{
    // The view outlives this object, so its nodes have to go here. Blocking keeps listeners from
    // being told of selections while the tree is torn down.
    m_view.blockSignals(true);
    m_view.clear();
    m_view.blockSignals(false);
    // Nodes released for a replacement that did not follow belong to no widget, so nothing else
    // would free them.
    qDeleteAll(m_spareNodes);
}

int TProjectTree::KindImageIndex(int kind)
{
    // Kind 0 gives image 4 and kind 2 gives image 6. A kind outside 0 to 6 gives -1 instead of
    // reading past the table.
    static constexpr int images[] = {4, 3, 6, 7, 5, 8, 9};
    return kind >= 0 && kind < 7 ? images[kind] : -1;
}

TProjectItem TProjectTree::ItemOf(const QTreeWidgetItem *node)
{
    return TProjectNode::ItemOf(node);
}

QTreeWidgetItem *TProjectTree::NodeOf(const TProjectItem &item) const
{
    // An object that is not in the map yields nullptr as well, the hash's default value, so
    // callers need one check for both cases.
    return item.IsNull() ? nullptr : m_nodes.value(ObjectOf(item));
}

QTreeWidgetItem *TProjectTree::SelectedNode() const
{
    return m_view.currentItem();
}

void TProjectTree::Select(const TProjectItem &item)
{
    QTreeWidgetItem *node = NodeOf(item);
    if (!node)
        return;
    // Qt sends no currentItemChanged for a node that is current already, so the signal is sent by
    // hand in that case.
    if (m_view.currentItem() == node)
        Q_EMIT currentChanged(item); // shown again, as a fresh selection would
    else
        m_view.setCurrentItem(node);
    m_view.scrollToItem(node);
}

void TProjectTree::SelectAfresh(const TProjectItem &item)
{
    // Checked before the current node is dropped, so an item without a node leaves the selection
    // as it was.
    if (!NodeOf(item))
        return;
    m_view.blockSignals(true);
    // With no current node left, Select takes its setCurrentItem branch and the view reports the
    // change itself.
    m_view.setCurrentItem(nullptr);
    m_view.blockSignals(false);
    Select(item);
}

void TProjectTree::ShowOpened(const std::vector<TMissingItemFile> &missing, const TProjectItem &item)
{
    m_view.blockSignals(true);
    for (const TMissingItemFile &file : missing)
        MarkMissingFiles(*file.Region);
    m_view.blockSignals(false);
    // Has to come after the signals are on again: a node that is not current yet is announced
    // through the view's own signal, which would be lost while blocked.
    Select(item);
    // Takes back the always-on policy that ReleaseNodes may have set, now that the tree is full
    // again.
    m_view.setVerticalScrollBarPolicy(m_scrollPolicy);
}

void TProjectTree::ApplySymbols()
{
    if (m_language) {
        QStringList symbols;
        m_language->GetTextList(QStringLiteral("TMainForm"), QStringLiteral("Messages.TreeSymbols"),
                                TBuiltInPictures::TreeSymbolsDefault(), symbols);
        TBuiltInPictures::SetTreeSymbols(symbols);
    }
    for (QTreeWidgetItemIterator it(&m_view); *it; ++it) {
        // Each project node carries its image number, so its picture can be made again from the
        // new symbols without asking what the node stands for.
        const int image = (*it)->data(0, TProjectNode::ImageRole).toInt();
        (*it)->setData(0, Qt::DecorationRole, TBuiltInPictures::TreeImage(image));
    }
}

void TProjectTree::MarkMissingFiles(TRegionInfo &region)
{
    QTreeWidgetItem *node = m_nodes.value(&region);
    // These tests make both casts below valid: the kind for TPictureRegionInfo, the node's type
    // for TProjectNode. A region that has no node is passed over.
    if (region.Kind() != TRegionKind::Picture || !node || node->type() != TProjectNode::Type)
        return;
    QStringList files = TItemFileLocator::MissingFiles(static_cast<const TPictureRegionInfo &>(region));
    for (QString &file : files)
        file = QDir::toNativeSeparators(file);
    // No missing files means an empty string, so a call made after the files are back replaces the
    // earlier tip.
    static_cast<TProjectNode *>(node)->SetWarning(
        files.isEmpty() ? QString()
                        : m_document.Texts().FormFormat(QStringLiteral("Messages.ItemFilesMissingTip"),
                                                        QStringLiteral("文件不存在：%s"), {files.join(QLatin1Char('\n'))}));
}

// ---- following the document ------------------------------------------------------------

void TProjectTree::FollowDocument()
{
    TProjectDocument *document = &m_document;
    connect(document, &TProjectDocument::aboutToReplace, this, [this] { ReleaseNodes(); });
    connect(document, &TProjectDocument::replaced, this, [this] { FillTree(); });
    connect(document, &TProjectDocument::selectRequested, this, [this](const TProjectItem &item) { Select(item); });
    // A region's items changed (or were laid out again): its node says whether files are missing.
    connect(document, &TProjectDocument::propertyChanged, this, [this](const TProjectItem &item, TProjectProperty property) {
        if (property == TProjectProperty::Pages && item.Region)
            MarkMissingFiles(*item.Region);
    });
    // The rename handlers read the name from the object itself, so the signal has to come after
    // the new name is stored.
    connect(document, &TProjectDocument::screenRenamed, this, [this](TLedFactory *screen) {
        Rename(TProjectItem::Of(screen), screen->MonitorInfo().Name());
    });
    connect(document, &TProjectDocument::programRenamed, this, [this](TLedFactory *screen, TProgramInfo *program) {
        Rename(TProjectItem::Of(screen, program), program->Name());
    });
    connect(document, &TProjectDocument::regionRenamed, this,
            [this](TLedFactory *screen, TProgramInfo *program, TRegionInfo *region) {
                Rename(TProjectItem::Of(screen, program, region), region->Name());
            });
}

void TProjectTree::FollowStructure()
{
    TProjectDocument *document = &m_document;
    // The index is a place in the document's list. Tree rows stand in the same order, so it serves
    // as the row unchanged.
    connect(document, &TProjectDocument::screenAdded, this,
            [this](TLedFactory *screen, int index) { InsertNode(nullptr, index, MakeScreenNode(*screen)); });
    // Removals are followed at the about-to stage, so the nodes go before the objects their items
    // point to.
    connect(document, &TProjectDocument::screenAboutToBeRemoved, this,
            [this](TLedFactory *screen) { DeleteNode(NodeOf(TProjectItem::Of(screen))); });
    connect(document, &TProjectDocument::programAdded, this, [this](TLedFactory *screen, TProgramInfo *program, int index) {
        InsertNode(NodeOf(TProjectItem::Of(screen)), index, MakeProgramNode(*screen, *program));
    });
    connect(document, &TProjectDocument::programAboutToBeRemoved, this, [this](TLedFactory *screen, TProgramInfo *program) {
        DeleteNode(NodeOf(TProjectItem::Of(screen, program)));
    });
    connect(document, &TProjectDocument::programMoved, this, [this](TLedFactory *screen, int from, int to) {
        MoveChildNode(NodeOf(TProjectItem::Of(screen)), from, to);
    });
    connect(document, &TProjectDocument::regionAdded, this,
            [this](TLedFactory *screen, TProgramInfo *program, TRegionInfo *region, int index) {
                const TProjectItem item = TProjectItem::Of(screen, program, region);
                InsertNode(NodeOf(item.ProgramItem()), index,
                           NewNode(region->Name(), KindImageIndex(region->KindNumber()), item));
            });
    connect(document, &TProjectDocument::regionAboutToBeRemoved, this,
            [this](TLedFactory *screen, TProgramInfo *program, TRegionInfo *region) {
                DeleteNode(NodeOf(TProjectItem::Of(screen, program, region)));
            });
    connect(document, &TProjectDocument::regionMoved, this, [this](TLedFactory *screen, TProgramInfo *program, int from, int to) {
        MoveChildNode(NodeOf(TProjectItem::Of(screen, program)), from, to);
    });
}

void TProjectTree::ReleaseNodes()
{
    // A tree emptied and filled again keeps its scroll bar meanwhile: one hidden and shown
    // again lays out and paints the whole tree twice.
    m_scrollPolicy = m_view.verticalScrollBarPolicy();
    // The bar is pinned only when it shows now; a tree short enough to need none keeps its policy.
    if (m_view.verticalScrollBar()->isVisible())
        m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The nodes leave first: their change of selection must not reach freed screens.
    m_view.blockSignals(true);
    // takeChildren hands over ownership: from here the nodes, with their whole branches, belong to
    // m_spareNodes until FillTree fills or deletes them.
    m_spareNodes += m_view.invisibleRootItem()->takeChildren();
    m_view.blockSignals(false);
    // The spare nodes still hold items of the old project. Without this, a new object at an old
    // one's address could find the wrong node.
    m_nodes.clear();
}

void TProjectTree::Rename(const TProjectItem &item, const QString &text)
{
    if (QTreeWidgetItem *node = NodeOf(item))
        node->setText(0, text);
}

// ---- making and freeing nodes ------------------------------------------------------------

QTreeWidgetItem *TProjectTree::NewNode(const QString &text, int image, const TProjectItem &item)
{
    auto *node = new TProjectNode(text, TBuiltInPictures::TreeImage(image), image, item);
    // Entered before the node has a parent, so NodeOf finds it while its branch is still being
    // built.
    m_nodes.insert(ObjectOf(item), node);
    return node;
}

void TProjectTree::FillTree()
{
    // A node filled again costs a few writes; a new one costs two allocations to make and
    // two to free, for each of a large project's hundred thousand nodes.
    const QList<QTreeWidgetItem *> spare = std::exchange(m_spareNodes, {});
    const TLedFactoryList &screens = m_document.Screens();
    // Counts the nodes to come so that the map grows once: one screen with two programs of 3 and 4
    // regions gives 1 + (1 + 3) + (1 + 4) = 10.
    qsizetype count = screens.Count();
    for (int s = 0; s < screens.Count(); ++s)
        for (const auto &program : screens[s]->Programs().Items())
            count += 1 + program->Regions().Count();
    m_nodes.reserve(count);
    QList<QTreeWidgetItem *> nodes;
    nodes.reserve(screens.Count());
    for (int s = 0; s < screens.Count(); ++s) {
        TLedFactory &screen = *screens[s];
        // Spares are matched by position, not by what they showed. With 3 spares and 2 screens,
        // spares 0 and 1 are used and spare 2 is deleted below with its branch.
        QTreeWidgetItem *node = RenewNode(s < spare.size() ? spare[s] : nullptr, screen.MonitorInfo().Name(), 0,
                                          TProjectItem::Of(&screen));
        FillScreenBranch(node, screen);
        nodes.append(node);
    }
    // RenewNode has already reused or deleted the earlier spares, so freeing starts past the last
    // screen.
    for (qsizetype s = nodes.size(); s < spare.size(); ++s)
        delete spare[s];
    // One insertion for the whole tree, unheard: its views hear of it once.
    m_view.blockSignals(true);
    m_view.addTopLevelItems(nodes);
    m_view.blockSignals(false);
}

void TProjectTree::InsertNode(QTreeWidgetItem *parent, int index, QTreeWidgetItem *node)
{
    if (parent)
        parent->insertChild(index, node);
    else
        m_view.insertTopLevelItem(index, node);
}

QTreeWidgetItem *TProjectTree::MakeScreenNode(TLedFactory &screen)
{
    QTreeWidgetItem *node = NewNode(screen.MonitorInfo().Name(), 0, TProjectItem::Of(&screen));
    FillScreenBranch(node, screen);
    return node;
}

QTreeWidgetItem *TProjectTree::MakeProgramNode(TLedFactory &screen, TProgramInfo &program)
{
    // Image 1 is for programs, as image 0 is for screens; regions take theirs from KindImageIndex.
    QTreeWidgetItem *node = NewNode(program.Name(), 1, TProjectItem::Of(&screen, &program));
    FillProgramBranch(node, screen, program);
    return node;
}

void TProjectTree::FillScreenBranch(QTreeWidgetItem *node, TLedFactory &screen)
{
    const auto &programs = screen.Programs().Items();
    // The surplus goes first, so each ChildNode call below either refills row p or adds it at the
    // end.
    KeepChildren(node, static_cast<int>(programs.size()));
    for (int p = 0; p < static_cast<int>(programs.size()); ++p) {
        TProgramInfo &program = *programs[p];
        FillProgramBranch(ChildNode(node, p, program.Name(), 1, TProjectItem::Of(&screen, &program)), screen, program);
    }
}

void TProjectTree::FillProgramBranch(QTreeWidgetItem *node, TLedFactory &screen, TProgramInfo &program)
{
    const auto &regions = program.Regions().Items();
    KeepChildren(node, static_cast<int>(regions.size()));
    for (int r = 0; r < static_cast<int>(regions.size()); ++r) {
        TRegionInfo &region = *regions[r];
        ChildNode(node, r, region.Name(), KindImageIndex(region.KindNumber()),
                  TProjectItem::Of(&screen, &program, &region));
    }
}

QTreeWidgetItem *TProjectTree::RenewNode(QTreeWidgetItem *spare, const QString &text, int image,
                                         const TProjectItem &item)
{
    // Reset exists on TProjectNode alone, so an item of another type is deleted and replaced. A
    // reused node keeps its old children, which the branch fillers then renew or cut.
    if (spare && spare->type() == TProjectNode::Type) {
        static_cast<TProjectNode *>(spare)->Reset(text, TBuiltInPictures::TreeImage(image), image, item);
        m_nodes.insert(ObjectOf(item), spare);
        return spare;
    }
    delete spare;
    return NewNode(text, image, item);
}

QTreeWidgetItem *TProjectTree::ChildNode(QTreeWidgetItem *parent, int index, const QString &text, int image,
                                         const TProjectItem &item)
{
    if (index < parent->childCount()) {
        QTreeWidgetItem *child = parent->child(index);
        if (child->type() == TProjectNode::Type)
            return RenewNode(child, text, image, item);
        // Replaced here and not through RenewNode, which would delete the child without putting
        // the new node back under the parent.
        delete parent->takeChild(index);
    }
    QTreeWidgetItem *node = NewNode(text, image, item);
    parent->insertChild(index, node);
    return node;
}

void TProjectTree::KeepChildren(QTreeWidgetItem *node, int count)
{
    // Only spare nodes are cut here: they are in no map.
    while (node->childCount() > count)
        delete node->takeChild(node->childCount() - 1);
}

void TProjectTree::Forget(QTreeWidgetItem *node)
{
    // The entry goes only when it points to this very node, so another node entered under the same
    // key stays findable.
    const auto found = m_nodes.constFind(ObjectOf(ItemOf(node)));
    if (found != m_nodes.cend() && found.value() == node)
        m_nodes.erase(found);
    // Deleting a node deletes its children too, so their entries must go as well or the map would
    // keep dangling pointers.
    for (int i = 0; i < node->childCount(); ++i)
        Forget(node->child(i));
}

void TProjectTree::DeleteNode(QTreeWidgetItem *node)
{
    if (!node)
        return;
    // Must run before the delete, because it reads the node's item and walks its children.
    Forget(node);
    m_view.blockSignals(true);
    delete node;
    m_view.blockSignals(false);
}

void TProjectTree::MoveChildNode(QTreeWidgetItem *parent, int from, int to)
{
    m_view.blockSignals(true);
    // The target row counts after the node is taken out. Moving A from 0 to 2 in A, B, C leaves B,
    // C, and inserting at 2 gives B, C, A.
    QTreeWidgetItem *node = parent->takeChild(from);
    parent->insertChild(to, node);
    m_view.blockSignals(false);
}
