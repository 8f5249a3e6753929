/*
 * Lists the patterns of one border family and paints each entry as text plus picture.
 * SetBorderFamily fills the items in pattern order, so a row number doubles as the pattern index
 * when the delegate loads the picture. The closed box is painted by the same delegate, which keeps
 * it looking like the list.
 */
#include "uFlashBorderComboBox.h"

#include "led/uFlashBorderPatterns.h"

#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

// An item: its thickness at the left, the pattern centred in the room right of it.
class TBorderItemDelegate : public QStyledItemDelegate
{
public:
    // The combo is also the delegate's parent, so the stored pointer stays good for the delegate's
    // life. The family is asked for at each paint, so a change needs no new delegate.
    TBorderItemDelegate(TFlashBorderComboBox *combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect r = option.rect;
        const bool focused = option.state & (QStyle::State_HasFocus | QStyle::State_Selected);
        painter->save();
        painter->setPen(focused ? QColor(0, 0, 255) : QColor(Qt::white));
        painter->setBrush(option.palette.base());
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        const QFontMetrics metrics(option.font);
        const QString text = index.data().toString();
        painter->setPen(option.palette.text().color());
        // drawText takes the baseline: in a row 20 high with a font height of 14 and an ascent of
        // 11, it lies 3 + 11 = 14 below the top.
        painter->drawText(QPoint(r.left() + 2, r.top() + (r.height() - metrics.height()) / 2 + metrics.ascent()), text);
        const QImage picture = TFlashBorderComboBox::LoadBorderBitmap(m_combo->Family(), index.row());
        if (!picture.isNull()) {
            // The room for the picture starts after the text, one digit's width and 2 pixels. If
            // that is x 19 in a row ending at 99, a picture 40 wide starts at 19 + (99 - 19 - 40)
            // / 2 = 39.
            const int x0 = r.left() + metrics.horizontalAdvance(text) + metrics.horizontalAdvance(QStringLiteral("8")) + 2;
            painter->drawImage(x0 + (r.right() - x0 - picture.width()) / 2, r.top() + (r.height() - picture.height()) / 2,
                               picture);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // Room for the thickest pattern (8 pixels) and the text.
        return QSize(100, qMax(QFontMetrics(option.font).height(), 8) + 4);
    }

private:
    TFlashBorderComboBox *m_combo;
};

} // namespace

TFlashBorderComboBox::TFlashBorderComboBox(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new TBorderItemDelegate(this));
    SetBorderFamily(m_family);
    setCurrentIndex(0);
}

QString TFlashBorderComboBox::GetBorderName(int family, int index) { return FlashBorderPatterns::GetBorderName(family, index); }

QImage TFlashBorderComboBox::LoadBorderBitmap(int family, int index)
{
    return FlashBorderPatterns::LoadBorderBitmap(family, index);
}

void TFlashBorderComboBox::SetBorderFamily(quint8 family)
{
    // The old items go first, since row i must be pattern i of the new family. The earlier
    // selection is not carried over.
    clear();
    m_family = family;
    for (const QString &name : FlashBorderPatterns::BorderNames(family))
        addItem(FlashBorderPatterns::ItemText(name));
}

void TFlashBorderComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Without a chosen item there is no row to hand to the delegate, so only the empty frame is
    // drawn.
    if (currentIndex() < 0)
        return;
    QStyleOptionViewItem item;
    item.initFrom(this);
    item.rect = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Without the focus state the delegate outlines the closed box in white rather than blue.
    item.state &= ~QStyle::State_HasFocus;
    itemDelegate()->paint(&painter, item, model()->index(currentIndex(), modelColumn(), rootModelIndex()));
}
