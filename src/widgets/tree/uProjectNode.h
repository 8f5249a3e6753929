#pragma once

#include "document/uProjectItem.h"

#include <QIcon>
#include <QTreeWidgetItem>

// A node of the project tree (screen, program or region), standing for the model object it
// shows. Its text, picture, picture number and item are plain members rather than entries
// of the item's role list: a large project has a hundred thousand nodes, and each role list
// costs allocations to fill, to search on every paint and to free. Roles other than these
// go to the item as usual.
class TProjectNode : public QTreeWidgetItem
{
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;
    // The number of the node's picture in the tree's picture list.
    static constexpr int ImageRole = Qt::UserRole + 1;

    TProjectNode(const QString &text, const QIcon &icon, int image, const TProjectItem &item);

    // Gives a node that is in no tree the values of another: a project opened over
    // another fills the nodes it leaves rather than freeing them and making new ones.
    void Reset(const QString &text, const QIcon &icon, int image, const TProjectItem &item);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

    // What the node shows; a null item for a node that stands for nothing (any more).
    const TProjectItem &Item() const { return m_item; }
    void SetItem(const TProjectItem &item) { m_item = item; }
    // The item of any node of the tree: null for a node that is no project node.
    static TProjectItem ItemOf(const QTreeWidgetItem *node)
    {
        return node && node->type() == Type ? static_cast<const TProjectNode *>(node)->m_item : TProjectItem();
    }
    int ImageIndex() const { return m_image; }
    // A warning the node carries (a file its region shows is missing): its tip, in red.
    // Empty for none; a node reused for another project starts without one.
    const QString &Warning() const { return m_warning; }
    void SetWarning(const QString &warning);

private:
    QString m_text;
    QString m_warning;
    QIcon m_icon;
    TProjectItem m_item;
    int m_image;
};
