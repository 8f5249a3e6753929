/*
 * Passes the text typed into a tree node's editor to the handler given by the tree's owner, in
 * place of the base class's write to the model. The node keeps its old text unless that handler
 * changes it.
 */
#include "mainform/uNodeEditDelegate.h"

#include "uPavixApplication.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace {

// The tree's item of a model index, found by its path of rows.
QTreeWidgetItem *ItemAt(QTreeWidget *tree, const QModelIndex &index)
{
    if (!index.isValid())
        return nullptr;
    if (!index.parent().isValid())
        return tree->topLevelItem(index.row());
    // Rows 2, 0, 1 lead to topLevelItem(2), then its child(0), then that one's child(1).
    QTreeWidgetItem *parent = ItemAt(tree, index.parent());
    return parent ? parent->child(index.row()) : nullptr;
}

} // namespace

TNodeEditDelegate::TNodeEditDelegate(QTreeWidget *tree, TEdited edited)
    : QStyledItemDelegate(tree), m_tree(tree), m_edited(std::move(edited))
{
}

void TNodeEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    const auto *line = qobject_cast<QLineEdit *>(editor);
    QTreeWidgetItem *node = ItemAt(m_tree, index);
    if (!line || !node || !m_edited)
        return;
    const QString text = line->text();
    TExceptionGuard::Run([&]() { m_edited(node, text); }, m_tree->window());
}
