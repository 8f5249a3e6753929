#pragma once

#include <QColor>
#include <QFrame>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;

// One 18 x 18 swatch of the colour popup; its colour is a Windows RGB value.
class TColorPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TColorPanel(QWidget *parent = nullptr);

    uint32_t Color() const { return m_color; }
    void SetColor(uint32_t color);
    bool Selected() const { return m_selected; }
    void SetSelected(bool value);
    bool Hot() const { return m_hot; }

Q_SIGNALS:
    void Clicked(TColorPanel *panel);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    uint32_t m_color = 0;
    bool m_selected = false;
    bool m_hot = false;
};

// The borderless colour popup: forty swatches in rows of eight (or the ones a screen shows)
// and a "更多" bar that opens the system colour dialog. A click anywhere else closes it.
class TDialogColorPicker : public QWidget
{
    Q_OBJECT
public:
    static constexpr int SwatchSize = 18;
    static constexpr int Columns = 8;
    static constexpr int MoreBarHeight = 25;
    // The forty swatch colours, eight per row.
    static const std::vector<uint32_t> &SwatchColors();

    explicit TDialogColorPicker(QWidget *parent = nullptr);
    ~TDialogColorPicker() override;

    uint32_t SelectedColor() const { return m_selectedColor; }
    // Marks the swatch of exactly that colour, when there is one, and keeps the colour.
    void SelectColor(uint32_t color);
    // Offers these colours, in rows of eight, in place of the forty.
    void SetSwatchColors(const std::vector<uint32_t> &colors);
    const std::vector<TColorPanel *> &Swatches() const { return m_swatches; }
    QWidget *PanelColors() const { return m_panelColors; }
    QLabel *PanelMoreColor() const { return m_panelMoreColor; }

    // Told with the chosen colour and its "RGB(r,g,b)" text.
    std::function<void(uint32_t color, const QString &text)> OnColorSelected;
    // Runs the system colour dialog; tests answer it themselves.
    std::function<std::optional<QColor>(const QColor &initial, QWidget *parent)> ColorDialog;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SwatchClicked(TColorPanel *panel);
    void MoreColorClicked();

    uint32_t m_selectedColor = 0;
    std::vector<TColorPanel *> m_swatches;
    QWidget *m_panelColors;
    QLabel *m_panelMoreColor;
};
