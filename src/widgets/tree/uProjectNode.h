#pragma once

#include <QIcon>
#include <QTreeWidgetItem>

// A node of the project tree (screen, program or region). Its text, picture, picture number
// and list position are plain members rather than entries of the item's role list: a large
// project has a hundred thousand nodes, and each role list costs allocations to fill, to
// search on every paint and to free. Roles other than these go to the item as usual.
class TProjectNode : public QTreeWidgetItem
{
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;
    // The node's place in its parent's list, plus one (0: not yet placed).
    static constexpr int DataRole = Qt::UserRole;
    // The number of the node's picture in the tree's picture list.
    static constexpr int ImageRole = Qt::UserRole + 1;

    TProjectNode(const QString &text, const QIcon &icon, int image, int data = 0);

    // Gives a node that is in no tree the values of another: a project opened over
    // another fills the nodes it leaves rather than freeing them and making new ones.
    void Reset(const QString &text, const QIcon &icon, int image, int data);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

    int NodeData() const { return m_data; }
    int ImageIndex() const { return m_image; }
    // A warning the node carries (a file its region shows is missing): its tip, in red.
    // Empty for none; a node reused for another project starts without one.
    const QString &Warning() const { return m_warning; }
    void SetWarning(const QString &warning);

private:
    QString m_text;
    QString m_warning;
    QIcon m_icon;
    int m_image;
    int m_data;
};
