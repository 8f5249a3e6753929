#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class TEasySpinEdit;
class TFlashBorderComboBox;

// The property panel of the selected program or region: base group (name and rectangle),
// the host of the option frames, the display group, the moving-border group and the host
// of the dynamic-background frame, left to right in a scroll box. Every editing control
// carries its tag (property "tag") for the main window's one change handler, and the
// object name its language texts are found by.
class TRegionParamsPanel : public QWidget
{
    Q_OBJECT
public:
    enum TTag : int {
        tagName = 1,
        tagX = 2,
        tagY = 3,
        tagWidth = 4,
        tagHeight = 5,
        tagDisplayMode = 6,
        tagDisplayStyle = 7,
        tagClearMode = 8,
        tagSpeed = 9,
        tagDisplayDelay = 10,
        tagBorderEnabled = 11,
        tagBorderOneColor = 12,
        tagBorderOneColorPattern = 13,
        tagBorderFlashColor = 14,
        tagBorderFlashColorPattern = 15,
        tagBorderSpeed = 16,
        tagBorderDirection = 17,
        tagContinuousLeft = 18,
        tagContinuousTop = 19,
    };

    explicit TRegionParamsPanel(QWidget *parent);

    static int TagOf(const QObject *control);
    // The built-in texts of the lists.
    static QStringList DisplayModeItems();
    static QStringList DisplayStyleItems();
    static QStringList BorderDirectionItems();

    // Lays the visible groups out left to right without gaps.
    void PlaceGroups();
    // The option-frame host takes the width of the frame shown in it.
    void FitRegionInfoHost();
    // The border-direction list's tip is the whole text of its choice, which a narrow
    // list may cut; it follows the choice and the language of the items.
    void ShowBorderDirectionTip();

    QScrollArea *ScrollBox = nullptr;
    QGroupBox *GroupBoxBaseInfo = nullptr;
    QLineEdit *edtRegionName = nullptr;
    TEasySpinEdit *edtRegionX = nullptr;
    TEasySpinEdit *edtRegionY = nullptr;
    TEasySpinEdit *edtRegionWidth = nullptr;
    TEasySpinEdit *edtRegionHeight = nullptr;
    QWidget *PanelRegionInfo = nullptr;
    QHBoxLayout *RegionInfoLayout = nullptr;
    QGroupBox *GroupBoxDisplayInfo = nullptr;
    QLabel *LabelDisplayMode = nullptr;
    QComboBox *cmbDisplayMode = nullptr;
    QLabel *LabelDisplayStyle = nullptr;
    QComboBox *cmbDisplayStyle = nullptr;
    QComboBox *cmbClearMode = nullptr;
    QComboBox *cmbSpeed = nullptr;
    TEasySpinEdit *edtDisplayDelay = nullptr;
    QCheckBox *chkContinuousLeft = nullptr;
    QCheckBox *chkContinuousTop = nullptr;
    QGroupBox *GroupBoxFlashBorder = nullptr;
    QCheckBox *chkFlashBorderEnabled = nullptr;
    QRadioButton *optFlashBorderOneColor = nullptr;
    TFlashBorderComboBox *cmbFlashBorderOneColor = nullptr;
    QRadioButton *optFlashBorderFlashColor = nullptr;
    TFlashBorderComboBox *cmbFlashBorderFlashColor = nullptr;
    QComboBox *cmbFlashBorderSpeed = nullptr;
    QComboBox *cmbFlashBorderDirection = nullptr;
    QWidget *PanelDynamicBackground = nullptr;
    QHBoxLayout *DynamicBackgroundLayout = nullptr;

Q_SIGNALS:
    // A user edit of a tagged control.
    void OptionChanged(QObject *control);

private:
    QWidget *m_row = nullptr;
    void BuildBaseGroup();
    void BuildDisplayGroup();
    void BuildBorderGroup();
    void ConnectEdits();
};
