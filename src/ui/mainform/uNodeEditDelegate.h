#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

// Ends a rename typed into a tree node through a decision of the tree's owner: the
// handler gets the node and the typed text and sets the node's text itself when it
// accepts it.
class TNodeEditDelegate : public QStyledItemDelegate
{
public:
    using TEdited = std::function<bool(QTreeWidgetItem *node, const QString &text)>;

    TNodeEditDelegate(QTreeWidget *tree, TEdited edited);
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QTreeWidget *m_tree;
    TEdited m_edited;
};
