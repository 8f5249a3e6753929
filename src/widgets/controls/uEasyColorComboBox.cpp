/*
 * Keeps a list of colour texts in step with the screen's colour and grey modes, and swaps the
 * drop-down for a colour popup when grey levels are on. A mode change empties and refills the
 * list, decides anew who handles clicks, and hands an existing popup its new swatches. A click
 * goes through TogglePicker and EnsurePicker to the popup; the answer returns through
 * PickerColorSelected, is converted by ShownColor and ends as the selected item and OnChange.
 * Colours are parsed from the item texts at each lookup and paint, so no second table has to be
 * kept in step.
 */
#include "uEasyColorComboBox.h"

#include "uCardLevels.h"
#include "uColorFilter.h"
#include "uColorText.h"
#include "led/uLedColor.h"
#include "uDialogColorPicker.h"
#include "language/uLanguageHandler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <algorithm>

namespace {

// An item is a bar of its colour, outlined blue while it has the focus, white otherwise.
void DrawColorBar(QPainter &painter, const QRect &area, uint32_t color, bool focused)
{
    painter.save();
    painter.setPen(focused ? QColor(0, 0, 255) : QColor(Qt::white));
    painter.setBrush(TLedColor::Create(color).ToQColor());
    // A one pixel pen draws one pixel beyond the rectangle's width and height, so a 40 x 16 item
    // is drawn as 39 x 15 to stay inside its own area.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.restore();
}

class TColorItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Either state counts, so the row under the selection is outlined even when the view does
        // not report focus for it.
        const bool focused = option.state & (QStyle::State_HasFocus | QStyle::State_Selected);
        DrawColorBar(*painter, option.rect, ColorText::ToColor(index.data().toString()), focused);
    }
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return QSize(40, 16); }
};

} // namespace

TEasyColorComboBox::TEasyColorComboBox(QWidget *parent) : QComboBox(parent)
{
    // The view does not take ownership of a delegate; the combo as parent deletes it.
    setItemDelegate(new TColorItemDelegate(this));
    // Qt emits activated only for a choice by the user, so setCurrentIndex in the setters below
    // stays silent.
    connect(this, &QComboBox::activated, this, [this] { Q_EMIT OnChange(); });
    FillItems();
}

// Defined here because the header only forward-declares TDialogColorPicker, and the unique_ptr
// needs the complete type to delete it.
TEasyColorComboBox::~TEasyColorComboBox() = default;

QWidget *TEasyColorComboBox::OwnerForm() const
{
    // A combo without a parent window is its own window, which counts as having no form.
    QWidget *form = window();
    return form == this ? nullptr : form;
}

void TEasyColorComboBox::SetColorMode(quint8 mode)
{
    if (mode == m_colorMode)
        return;
    m_colorMode = mode;
    // FillItems does nothing on a list that has items, so the list must be emptied first. This
    // also drops colours added by SetSelectedColor or the popup.
    clear();
    FillItems();
    UpdatePickerUse();
    if (m_picker)
        m_picker->SetSwatchColors(OfferedSwatches());
}

void TEasyColorComboBox::SetGrayMode(TEasyColorGrayed grey)
{
    if (grey == m_grayMode)
        return;
    // Grey levels mean nothing before the screen's colour mode is known.
    m_grayMode = m_colorMode == ColorModeUnset ? COLORG_NONE : grey;
    clear();
    FillItems();
    UpdatePickerUse();
    if (m_picker)
        m_picker->SetSwatchColors(OfferedSwatches());
}

void TEasyColorComboBox::SetFullColorMode(bool on)
{
    // Set before the mode calls, since FillItems reads it to choose between white and red.
    m_fullColor = on;
    // The colour mode goes first: SetGrayMode falls back to COLORG_NONE while the colour mode is
    // unset.
    SetColorMode(on ? 2 : 0);
    SetGrayMode(on ? COLORG_256 : COLORG_NONE);
    setCurrentIndex(0);
}

void TEasyColorComboBox::FillItems()
{
    if (count() > 0)
        return;
    if (m_colorMode == 1)
        addItems({QStringLiteral("clRed"), QStringLiteral("clYellow"), QStringLiteral("clLime")});
    else if (m_colorMode == 2)
        addItem(m_fullColor ? QStringLiteral("clWhite") : QStringLiteral("clRed"));
    else
        addItem(QStringLiteral("clRed"));
    setCurrentIndex(0);
}

void TEasyColorComboBox::UpdatePickerUse()
{
    // Grey levels win over the colour mode. With neither set, the flag keeps the value it had.
    if (m_grayMode != COLORG_NONE)
        m_usePicker = true;
    else if (m_colorMode != ColorModeUnset)
        m_usePicker = false;
}

uint32_t TEasyColorComboBox::GetSelectedColor() const
{
    const int index = currentIndex();
    if (index < 0 || index >= count())
        return NoColor;
    return ColorText::ToColor(itemText(index));
}

uint32_t TEasyColorComboBox::ColorAt(int index) const { return ColorText::ToColor(itemText(index)); }

int TEasyColorComboBox::IndexOfColor(uint32_t color) const
{
    for (int i = 0; i < count(); ++i) {
        // Colours are compared, not texts, so an item stored by name is also found by its number
        // and is not added a second time.
        if (ColorText::ToColor(itemText(i)) == color)
            return i;
    }
    return -1;
}

void TEasyColorComboBox::SetSelectedColor(uint32_t color)
{
    int index = IndexOfColor(color);
    if (index < 0) {
        addItem(ColorText::FromColor(color));
        index = count() - 1;
    }
    setCurrentIndex(index);
}

uint32_t TEasyColorComboBox::ShownColor(uint32_t color) const
{
    if (m_colorMode == ColorModeUnset)
        return color;
    // Modes count from 0 and the card functions from 1, so mode 1 is passed on as 2, here and for
    // the filter below.
    if (m_grayMode != COLORG_NONE)
        return TCardLevels::KeptComponents(color, m_colorMode + 1);
    // The threshold a new screen starts with: the colours text is written in are the
    // palette's own, far inside any threshold a screen is given.
    constexpr int NewScreenThreshold = 32;
    const TColorFilterOptions screen = TColorFilterOptions::ForScreen(m_colorMode + 1, 0, NewScreenThreshold);
    // One pixel of text, converted as a text page is.
    QImage pixel(1, 1, QImage::Format_ARGB32);
    // The colour goes through the same filter as a page, as a single pixel, so the answer cannot
    // drift from what the filter does to real text.
    pixel.setPixel(0, 0, TLedColor::Create(color).GetArgb());
    const QRgb shown = TColorFilter::ApplyColorFilter(std::move(pixel), true, false, screen.WithTextPalette()).pixel(0, 0);
    return TLedColor::FromArgb(shown).Color;
}

void TEasyColorComboBox::SetShownColor(uint32_t color) { SetSelectedColor(ShownColor(color)); }

std::vector<uint32_t> TEasyColorComboBox::OfferedSwatches() const
{
    const std::vector<uint32_t> &all = TDialogColorPicker::SwatchColors();
    // Only a screen of one or two colours with grey levels shows less than every swatch.
    if (m_grayMode == COLORG_NONE || m_colorMode >= 2)
        return all;
    std::vector<uint32_t> offered;
    for (const uint32_t swatch : all) {
        const uint32_t shown = ShownColor(swatch);
        // Different swatches can come out as the same shown colour; the first keeps its place and
        // later ones are dropped. A result of 0 is left out.
        if (shown != 0 && std::find(offered.begin(), offered.end(), shown) == offered.end())
            offered.push_back(shown);
    }
    return offered;
}

void TEasyColorComboBox::PickerColorSelected(uint32_t chosen, const QString &chosenText)
{
    // A colour of the system dialog is taken as the screen shows it; one it shows
    // nothing of changes nothing.
    const uint32_t color = ShownColor(chosen);
    // Black picked on purpose has chosen equal to 0 and goes on; only another colour that turns
    // into 0 is ignored.
    if (color == 0 && chosen != 0)
        return;
    const QString text = color == chosen ? chosenText : ColorText::FromColor(color);
    int index = IndexOfColor(color);
    if (index < 0) {
        addItem(text);
        index = count() - 1;
    }
    setCurrentIndex(index);
    // Selecting by index does not emit activated, so the user's choice has to be told here.
    Q_EMIT OnChange();
}

TDialogColorPicker *TEasyColorComboBox::EnsurePicker()
{
    // Nothing is remembered when there is no form, so a combo placed on a window later gets its
    // popup at the next click.
    if (!m_picker && OwnerForm()) {
        m_picker = std::make_unique<TDialogColorPicker>();
        m_picker->SetSwatchColors(OfferedSwatches());
        if (const TLanguageHandler *language = TLanguageHandler::Global())
            language->TranslateForm(m_picker.get());
        // The callback holds this without a guard; that works because the combo owns the popup,
        // which has no parent and goes when the combo does.
        m_picker->OnColorSelected = [this](uint32_t color, const QString &text) { PickerColorSelected(color, text); };
    }
    return m_picker.get();
}

void TEasyColorComboBox::TogglePicker()
{
    TDialogColorPicker *picker = EnsurePicker();
    if (!picker)
        return;
    if (picker->isVisible()) {
        picker->close();
        return;
    }
    // Its left edge on the combo's, its bottom on the combo's top.
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    // With the combo's top at 400 and a popup 120 high, the popup starts at 280 and ends right
    // above the combo.
    picker->move(topLeft.x(), topLeft.y() - picker->height());
    // Done at each opening, as the selection may have changed since the popup was last shown.
    picker->SelectColor(GetSelectedColor());
    picker->show();
    picker->raise();
    picker->activateWindow();
    picker->setFocus();
}

void TEasyColorComboBox::mousePressEvent(QMouseEvent *event)
{
    if (m_usePicker && event->button() == Qt::LeftButton) {
        TogglePicker();
        // Returning without the base class keeps the ordinary drop-down list from opening as well.
        return;
    }
    QComboBox::mousePressEvent(event);
}

void TEasyColorComboBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt delivers the second press of a quick pair as a double click, so without this handler that
    // press would not toggle the popup.
    if (m_usePicker && event->button() == Qt::LeftButton) {
        TogglePicker();
        return;
    }
    QComboBox::mouseDoubleClickEvent(event);
}

void TEasyColorComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The chosen colour is painted over the edit field, one pixel inside it, and an empty
    // selection leaves the field bare.
    if (currentIndex() >= 0)
        DrawColorBar(painter, field.adjusted(1, 1, -1, -1), GetSelectedColor(), hasFocus());
}
