/*
 * Shows a popup grid of colour swatches with a bar below it that opens a full colour dialog. Each
 * swatch is a TColorPanel whose Clicked signal leads to SwatchClicked, while the bar is a plain
 * label whose mouse events reach MoreColorClicked through the event filter. Both paths close the
 * popup and hand a chosen colour, as number and text, to OnColorSelected. m_selectedColor links
 * them: it names the marked swatch and is the colour the dialog starts from.
 */
#include "uDialogColorPicker.h"

#include "uColorText.h"
#include "led/uLedColor.h"

#include <QColorDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr uint32_t Navy = 0x800000;
constexpr uint32_t SelectedHot = 0x3E80FE;
constexpr uint32_t SelectedOnly = 0x30B3F9;
// Red is the low byte, so this is the same colour as the #FFF0CF the event filter gives the bar
// under the pointer.
constexpr uint32_t HotOnly = 0xCFF0FF;
constexpr uint32_t Frame = 0xA9A9A9;

} // namespace

TColorPanel::TColorPanel(QWidget *parent) : QWidget(parent)
{
    resize(TDialogColorPicker::SwatchSize, TDialogColorPicker::SwatchSize);
    setCursor(Qt::PointingHandCursor);
}

void TColorPanel::SetColor(uint32_t color)
{
    m_color = color;
    update();
}

void TColorPanel::SetSelected(bool value)
{
    m_selected = value;
    update();
}

void TColorPanel::enterEvent(QEnterEvent *)
{
    m_hot = true;
    update();
}

void TColorPanel::leaveEvent(QEvent *)
{
    m_hot = false;
    update();
}

void TColorPanel::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the swatch before the release does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Clicked(this);
}

// Paints nested squares, each covering the middle of the last: a border 1 pixel wide, a ring of 2,
// a frame of 1, then the colour. A swatch 18 wide thus shows 10 pixels of its colour.
void TColorPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect all = rect();
    // Unmarked swatches sit on the popup's white.
    painter.fillRect(all, TLedColor::Create(m_selected || m_hot ? Navy : 0xFFFFFF).ToQColor());
    const uint32_t ring = m_selected && m_hot ? SelectedHot
                          : m_selected        ? SelectedOnly
                          : m_hot             ? HotOnly
                                              : 0xFFFFFF;
    painter.fillRect(all.adjusted(1, 1, -1, -1), TLedColor::Create(ring).ToQColor());
    painter.fillRect(all.adjusted(3, 3, -3, -3), TLedColor::Create(Frame).ToQColor());
    painter.fillRect(all.adjusted(4, 4, -4, -4), TLedColor::Create(m_color).ToQColor());
}

const std::vector<uint32_t> &TDialogColorPicker::SwatchColors()
{
    static const std::vector<uint32_t> colors = {
        // clang-format off
        0x010101, 0x003399, 0x003333, 0x003300, 0x663300, 0x800000, 0x993333, 0x333333,
        0x000080, 0x0066FF, 0x008080, 0x00FF00, 0x808000, 0xFF0000, 0x996666, 0x808080,
        0x0000FF, 0x0099FF, 0x00CC99, 0x669933, 0xCCCC33, 0xFF6633, 0x800080, 0x999999,
        0xFF00FF, 0x00CCFF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFFCC00, 0x663399, 0xC0C0C0,
        0xCC99FF, 0x99CCFF, 0x99FFFF, 0xCCFFCC, 0xFFFFCC, 0xFFCC99, 0xFF99CC, 0xFFFFFF,
        // clang-format on
    };
    return colors;
}

TDialogColorPicker::TDialogColorPicker(QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), m_panelColors(new QWidget(this)),
      m_panelMoreColor(new QLabel(this))
{
    setObjectName(QStringLiteral("DialogColorPicker"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    m_panelColors->setObjectName(QStringLiteral("PanelColors"));
    m_panelMoreColor->setObjectName(QStringLiteral("PanelMoreColor"));
    m_panelMoreColor->setText(QStringLiteral("更多"));
    m_panelMoreColor->setAlignment(Qt::AlignCenter);
    m_panelMoreColor->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so its events are watched instead.
    m_panelMoreColor->installEventFilter(this);
    SetSwatchColors(SwatchColors());
    ColorDialog = [](const QColor &initial, QWidget *owner) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(initial, owner);
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    };
    // The default list has no 0, its darkest entry being 0x010101, so the popup opens with no
    // swatch marked.
    SelectColor(0);
}

TDialogColorPicker::~TDialogColorPicker() = default;

// Deletes the old swatches at once, so it must not be called while one of them is delivering
// Clicked.
void TDialogColorPicker::SetSwatchColors(const std::vector<uint32_t> &colors)
{
    for (TColorPanel *swatch : m_swatches)
        delete swatch;
    m_swatches.clear();
    // Rounds up to whole rows: with 8 columns, 40 colours need 5 rows and 41 need 6.
    const int rows = (int(colors.size()) + Columns - 1) / Columns;
    resize(Columns * SwatchSize, rows * SwatchSize + MoreBarHeight);
    m_panelColors->setGeometry(0, 0, width(), rows * SwatchSize);
    m_panelMoreColor->setGeometry(0, rows * SwatchSize, width(), MoreBarHeight);
    for (std::size_t i = 0; i < colors.size(); ++i) {
        auto *swatch = new TColorPanel(m_panelColors);
        swatch->SetColor(colors[i]);
        swatch->move(int(i % Columns) * SwatchSize, int(i / Columns) * SwatchSize);
        // Qt keeps a child hidden if it is added to a parent already on screen, so each swatch is
        // shown explicitly.
        swatch->show();
        connect(swatch, &TColorPanel::Clicked, this, &TDialogColorPicker::SwatchClicked);
        m_swatches.push_back(swatch);
    }
    // The new swatches start unmarked, so the old selection is applied again. If the new list
    // lacks that colour, m_selectedColor stays 0.
    const uint32_t selected = m_selectedColor;
    m_selectedColor = 0;
    SelectColor(selected);
}

// A colour may occur twice, as 0x00FF00 does in the default list: only the first match is marked.
// A colour without a swatch removes the mark but leaves m_selectedColor as it was.
void TDialogColorPicker::SelectColor(uint32_t color)
{
    for (TColorPanel *swatch : m_swatches) {
        if (swatch->Color() == m_selectedColor)
            swatch->SetSelected(false);
    }
    for (TColorPanel *swatch : m_swatches) {
        if (swatch->Color() == color) {
            swatch->SetSelected(true);
            m_selectedColor = color;
            break;
        }
    }
}

void TDialogColorPicker::SwatchClicked(TColorPanel *panel)
{
    const uint32_t color = panel->Color();
    // The handler runs before the mark moves and while the popup is still open.
    if (OnColorSelected)
        OnColorSelected(color, ColorText::FromColor(color));
    SelectColor(color);
    close();
}

void TDialogColorPicker::MoreColorClicked()
{
    // The popup would close under the dialog; it goes first.
    close();
    const QColor selected = TLedColor::Create(m_selectedColor).ToQColor();
    // The popup is hidden by now, so its parent owns the dialog. An empty result, as after
    // cancelling, reports nothing.
    const std::optional<QColor> chosen = ColorDialog ? ColorDialog(selected, parentWidget()) : std::nullopt;
    if (chosen && OnColorSelected) {
        const uint32_t color = TLedColor::FromQColor(*chosen).Color;
        OnColorSelected(color, ColorText::FromColor(color));
    }
}

bool TDialogColorPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panelMoreColor) {
        switch (event->type()) {
        case QEvent::Enter:
            m_panelMoreColor->setAutoFillBackground(true);
            m_panelMoreColor->setStyleSheet(QStringLiteral("background-color: #FFF0CF"));
            break;
        case QEvent::Leave:
            m_panelMoreColor->setAutoFillBackground(false);
            m_panelMoreColor->setStyleSheet(QString());
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                MoreColorClicked();
            // The release of any button ends here and never reaches the label; Enter and Leave
            // still do.
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
