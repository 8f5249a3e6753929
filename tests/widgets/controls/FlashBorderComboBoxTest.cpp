/*
 * Checks the border pattern list, from the lookup of names and bitmaps by family and index to the
 * drawing of one item through the combo's delegate. Both families have 61 patterns, indexed 0 to
 * 60, and an item's text is the pattern's thickness in pixels.
 */
#include "controls/uFlashBorderComboBox.h"

#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QPainter>
#include <QStyleOptionViewItem>

TEST(FlashBorderComboBox, FamiliesAndPatterns)
{
    TFlashBorderComboBox combo;
    EXPECT_EQ(combo.Family(), 1);
    ASSERT_EQ(combo.count(), 61);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.itemText(10), QStringLiteral("2"));
    EXPECT_EQ(combo.itemText(60), QStringLiteral("8"));
    // The name joins family, thickness and index: pattern 10 is 2 pixels thick, as is its bitmap.
    EXPECT_EQ(TFlashBorderComboBox::GetBorderName(1, 10), QStringLiteral("wb1_2_10"));
    EXPECT_EQ(TFlashBorderComboBox::LoadBorderBitmap(1, 10).size(), QSize(64, 2));
    EXPECT_EQ(TFlashBorderComboBox::LoadBorderBitmap(2, 60).size(), QSize(64, 8));
    EXPECT_TRUE(TFlashBorderComboBox::LoadBorderBitmap(1, 61).isNull());
    EXPECT_TRUE(TFlashBorderComboBox::LoadBorderBitmap(1, -1).isNull());
    EXPECT_TRUE(TFlashBorderComboBox::GetBorderName(1, 61).isEmpty());
    EXPECT_EQ(TFlashBorderComboBox::GetBorderName(0, 60), QStringLiteral("wb2_8_60")) << "any family but 1 is family 2";
    combo.SetBorderFamily(2);
    // Setting the same family again must not append a second set of 61 items.
    combo.SetBorderFamily(2);
    EXPECT_EQ(combo.count(), 61);
    EXPECT_EQ(combo.Family(), 2);
}

TEST(FlashBorderComboBox, ItemShowsThicknessAndCentredPattern)
{
    TFlashBorderComboBox combo;
    QImage item(120, 14, QImage::Format_RGB32);
    item.fill(Qt::white);
    QStyleOptionViewItem option;
    option.initFrom(&combo);
    option.rect = item.rect();
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&item);
        combo.itemDelegate()->paint(&painter, option, combo.model()->index(10, 0));
    }
    const QImage pattern = TFlashBorderComboBox::LoadBorderBitmap(1, 10);
    const QFontMetrics metrics(option.font);
    const int x0 = metrics.horizontalAdvance(QStringLiteral("2")) + metrics.horizontalAdvance(QStringLiteral("8")) + 2;
    // Centres the 64-pixel pattern in what the text column leaves. If both digits are 7 wide, x0
    // is 16 and x is 16 + 39 / 2 = 35.
    const int x = x0 + (119 - x0 - 64) / 2;
    const int y = (14 - 2) / 2;
    // The item image has no alpha channel and reads as opaque, hence the alpha bits set on the
    // pattern's pixel.
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 64; ++dx)
            ASSERT_EQ(item.pixel(x + dx, y + dy), pattern.pixel(dx, dy) | 0xFF000000u) << dx << "," << dy;
    EXPECT_EQ(item.pixel(x - 1, y), 0xFFFFFFFFu);
    EXPECT_EQ(item.pixel(0, 0), 0xFFFFFFFFu) << "white outline without the focus";
}
