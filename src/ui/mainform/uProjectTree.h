#pragma once

#include "document/uProjectDocument.h"

#include <QHash>
#include <QList>
#include <QObject>

class QTreeWidget;
class QTreeWidgetItem;
class TLanguageHandler;
class TRegionInfo;
struct TMissingItemFile;

// The project tree as a view of the project document: a node for each screen, program and
// region, made, moved, renamed and freed as the document announces its changes. The tree
// keeps which node shows which object; the model knows nothing of nodes. Selecting a node
// (by the user or through Select) tells currentChanged, also when the node was current
// already, as a fresh selection would.
class TProjectTree : public QObject
{
    Q_OBJECT
public:
    // The view and the document outlive the tree; the language gives the nodes' symbols.
    TProjectTree(QTreeWidget &view, TProjectDocument &document, const TLanguageHandler *language,
                 QObject *parent = nullptr);
    // The nodes go without a change of selection being heard.
    ~TProjectTree() override;

    QTreeWidget &View() const { return m_view; }
    // The picture of a region kind's nodes; -1 for no kind.
    static int KindImageIndex(int kind);
    // What a node stands for; null for none.
    static TProjectItem ItemOf(const QTreeWidgetItem *node);
    // The node that shows Item; null for none.
    QTreeWidgetItem *NodeOf(const TProjectItem &item) const;
    QTreeWidgetItem *SelectedNode() const;
    TProjectItem SelectedItem() const { return ItemOf(SelectedNode()); }
    // Makes Item's node current and scrolls to it; nothing for an item without a node.
    void Select(const TProjectItem &item);
    // Selects Item as a fresh selection, whatever was current before.
    void SelectAfresh(const TProjectItem &item);
    // A project just read: the nodes of regions whose files are missing are marked, Item
    // is selected, and the scroll bar kept while the tree was refilled goes back to its policy.
    void ShowOpened(const std::vector<TMissingItemFile> &missing, const TProjectItem &item);
    // The glyphs of the tree's images in the language shown (the built-in ones without a
    // language), on every node.
    void ApplySymbols();
    // Marks a picture region's node while files its items show are missing.
    void MarkMissingFiles(TRegionInfo &region);

Q_SIGNALS:
    void currentChanged(const TProjectItem &item);

private:
    void FollowDocument();
    void FollowStructure();
    void ReleaseNodes();
    QTreeWidgetItem *NewNode(const QString &text, int image, const TProjectItem &item);
    // Gives the tree a node for every screen, program and region of the project, filling
    // the spare nodes (of the project before) where there are any.
    void FillTree();
    // A node made whole (with its branch) before it joins the tree at Index: a node added
    // to a tree tells the tree's views of every change.
    void InsertNode(QTreeWidgetItem *parent, int index, QTreeWidgetItem *node);
    QTreeWidgetItem *MakeScreenNode(TLedFactory &screen);
    QTreeWidgetItem *MakeProgramNode(TLedFactory &screen, TProgramInfo &program);
    // Gives a screen's or program's node the nodes of its programs or regions, filling the
    // children it has and making or freeing the difference.
    void FillScreenBranch(QTreeWidgetItem *node, TLedFactory &screen);
    void FillProgramBranch(QTreeWidgetItem *node, TLedFactory &screen, TProgramInfo &program);
    // Node index of parent, filled with these values, or made when parent has too few.
    QTreeWidgetItem *ChildNode(QTreeWidgetItem *parent, int index, const QString &text, int image,
                               const TProjectItem &item);
    QTreeWidgetItem *RenewNode(QTreeWidgetItem *spare, const QString &text, int image, const TProjectItem &item);
    void KeepChildren(QTreeWidgetItem *node, int count);
    // The node and its branch leave the map.
    void Forget(QTreeWidgetItem *node);
    // A node leaves the tree and goes, without a change of selection being heard.
    void DeleteNode(QTreeWidgetItem *node);
    void MoveChildNode(QTreeWidgetItem *parent, int from, int to);
    void Rename(const TProjectItem &item, const QString &text);

    QTreeWidget &m_view;
    TProjectDocument &m_document;
    const TLanguageHandler *m_language;
    // The node of each screen, program and region, by the object it shows.
    QHash<const void *, QTreeWidgetItem *> m_nodes;
    // The nodes of the project that went, until the next project's fill them, and the
    // tree's scroll-bar policy meanwhile.
    QList<QTreeWidgetItem *> m_spareNodes;
    Qt::ScrollBarPolicy m_scrollPolicy = Qt::ScrollBarAsNeeded;
};
