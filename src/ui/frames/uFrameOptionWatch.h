#pragma once

#include "uFrameOptionTimer.h"

#include <array>

class QToolButton;
class TEasyColorComboBox;
class TEasySpinEdit;
class TWatchRegionInfo;
struct TWatchPen;

// Option frame "frmOptionWatch" of the property panel (683 x 218): the dial's style, its six
// pens, the label's place on the face, and what it shares with the digital clock.
class TFrameOptionWatch : public TFrameOptionTimer
{
    Q_OBJECT
public:
    explicit TFrameOptionWatch(QWidget *parent);

    void SetRegionInfo(TRegionInfo *region) override;

    // The dial's lines in the order of its pens: hour ticks, 3-6-9-12 ticks, minute ticks,
    // hour, minute and second hands.
    struct TPenLine
    {
        QLabel *Caption = nullptr;
        TEasySpinEdit *Width = nullptr;
        TEasyColorComboBox *Color = nullptr;
        const TWatchPen &(TWatchRegionInfo::*Get)() const = nullptr;
        void (TWatchRegionInfo::*Set)(const TWatchPen &) = nullptr;
    };
    static constexpr int PenCount = 6;
    const std::array<TPenLine, PenCount> &PenLines() const { return m_pens; }

    QGroupBox *GroupBoxRegionInfo = nullptr;
    QLabel *LabelStyle = nullptr;
    QComboBox *cmbStyle = nullptr;
    QToolButton *btnTextLeft = nullptr;
    QToolButton *btnTextDown = nullptr;
    QToolButton *btnTextUp = nullptr;
    QToolButton *btnTextRight = nullptr;
    QToolButton *btnTextCenter = nullptr;

private:
    void BuildDialGroup();
    QWidget *BuildMoveButtons();
    QToolButton *MoveButton(QWidget *parent, const char *name, const QString &text, const QString &hint);
    void Connect();
    void WritePen(const TPenLine &line);
    // Moves the label: the sides whose offsets grow by one (left, top, right, bottom), or
    // back to its default place.
    void MoveLabel(int left, int top, int right, int bottom);
    void CenterLabel();
    TWatchRegionInfo *Watch() const;

    std::array<TPenLine, PenCount> m_pens{};
};
