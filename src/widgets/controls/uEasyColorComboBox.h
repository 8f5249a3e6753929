#pragma once

#include "led/uColorGrayed.h"
#include "uMonitorInfo.h"

#include <QComboBox>

#include <cstdint>
#include <memory>
#include <vector>

class TDialogColorPicker;

// The colour list of the option frames. On screens of one or two LED colours it offers only
// the colours the screen shows; with grey levels (or in full colour) a click opens the
// colour popup instead, whose swatches are again only colours the screen shows. Items are colour texts ("clRed", "RGB(r,g,b)") drawn as bars of
// their colour. OnChange tells the user's choices only, never a programmatic selection.
class TEasyColorComboBox : public QComboBox
{
    Q_OBJECT
public:
    static constexpr uint32_t NoColor = 0x1FFFFFFF;
    static constexpr quint8 ColorModeUnset = 255;

    explicit TEasyColorComboBox(QWidget *parent = nullptr);
    ~TEasyColorComboBox() override;

    bool FullColor() const { return m_fullColor; }
    quint8 ColorMode() const { return m_colorMode; }
    // The screen's colour mode: 0 single, 1 double, 2 full colour.
    void SetColorMode(quint8 mode);
    TEasyColorGrayed GrayMode() const { return m_grayMode; }
    void SetGrayMode(TEasyColorGrayed grey);
    void SetFullColorMode(bool on);
    bool UsePicker() const { return m_usePicker; }

    // The Windows RGB colour of the selected item; NoColor when none is selected.
    uint32_t GetSelectedColor() const;
    // Selects the first item of that colour, or adds and selects its "RGB(r,g,b)" item.
    void SetSelectedColor(uint32_t color);
    int IndexOfColor(uint32_t color) const;
    // The Windows RGB colour of item Index.
    uint32_t ColorAt(int index) const;
    // The colour the screen shows text of that colour in: the colour itself before a colour
    // mode is set; with grey levels its components the card keeps (red, or red and green);
    // on screens without grey levels what the colour filter makes of it (the background
    // when the screen cannot show it at all).
    uint32_t ShownColor(uint32_t color) const;
    // The swatches of the colour popup on this screen: the popup's colours as the screen
    // shows them, each once, none that lights nothing.
    std::vector<uint32_t> OfferedSwatches() const;
    // Selects the colour the screen shows for Color (SetSelectedColor of ShownColor), so
    // that a list never offers a colour its screen cannot show.
    void SetShownColor(uint32_t color);

    // The popup, made on first use when the combo sits on a window of its own; null
    // before and for a combo that is not on a window.
    TDialogColorPicker *Picker() const { return m_picker.get(); }
    QWidget *OwnerForm() const;

    // A colour chosen in the popup: selected (added when not listed), then OnChange.
    void PickerColorSelected(uint32_t color, const QString &text);

Q_SIGNALS:
    void OnChange();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void FillItems();
    void UpdatePickerUse();
    void TogglePicker();
    TDialogColorPicker *EnsurePicker();

    bool m_fullColor = false;
    quint8 m_colorMode = ColorModeUnset;
    TEasyColorGrayed m_grayMode = COLORG_NONE;
    bool m_usePicker = false;
    std::unique_ptr<TDialogColorPicker> m_picker;
};
