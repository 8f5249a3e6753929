/*
 * Keeps a tree node's column 0 text, icon, picture number and warning in members and serves them
 * through the role interface that views use. Other columns and roles fall through to
 * QTreeWidgetItem. A change made through setData or SetWarning is announced with emitDataChanged,
 * while Reset replaces everything silently.
 */
#include "uProjectNode.h"

#include <QBrush>

TProjectNode::TProjectNode(const QString &text, const QIcon &icon, int image, const TProjectItem &item)
    : QTreeWidgetItem(Type), m_text(text), m_icon(icon), m_item(item), m_image(image)
{
    // Qt's default item flags leave out editing, so it is added to them.
    setFlags(flags() | Qt::ItemIsEditable);
}

// Sends no change signal, so a view already showing the node would keep its old look. Flags and
// roles stored by the base item survive.
void TProjectNode::Reset(const QString &text, const QIcon &icon, int image, const TProjectItem &item)
{
    m_text = text;
    m_icon = icon;
    m_image = image;
    m_item = item;
    m_warning.clear();
}

void TProjectNode::SetWarning(const QString &warning)
{
    if (warning == m_warning)
        return;
    m_warning = warning;
    emitDataChanged();
}

QVariant TProjectNode::data(int column, int role) const
{
    if (column != 0)
        return QTreeWidgetItem::data(column, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_text;
    case Qt::DecorationRole:
        return m_icon;
    case ImageRole:
        return m_image;
    case Qt::ToolTipRole:
        // A tip set through setData lives in the base item: a warning hides it, and clearing the
        // warning brings it back.
        return m_warning.isEmpty() ? QTreeWidgetItem::data(column, role) : QVariant(m_warning);
    case Qt::ForegroundRole:
        return m_warning.isEmpty() ? QTreeWidgetItem::data(column, role) : QVariant(QBrush(Qt::red));
    default:
        return QTreeWidgetItem::data(column, role);
    }
}

void TProjectNode::setData(int column, int role, const QVariant &value)
{
    if (column != 0) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const QString text = value.toString();
        if (text == m_text)
            return;
        m_text = text;
        break;
    }
    // QIcon has no equality test, so setting the same icon again still signals.
    case Qt::DecorationRole:
        m_icon = value.value<QIcon>();
        break;
    case ImageRole:
        if (value.toInt() == m_image)
            return;
        m_image = value.toInt();
        break;
    default:
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    // Views and the tree's itemChanged hear of it as they do of the item's own roles.
    emitDataChanged();
}
