/*
 * Builds the editing panel for a region as one scrollable row: base data, a host for the option
 * frame, display settings, flashing border and a host for the dynamic background. The two hosts
 * start empty and are filled from outside through their public layouts. Edits of the panel's own
 * controls leave through a single signal, OptionChanged, which carries the control; the receiver
 * can tell controls apart by the number TagOf reads. The panel stores no region data itself. After
 * frames are shown or hidden, FitRegionInfoHost sizes the option host, and PlaceGroups then lays
 * the row out at once.
 */
#include "mainform/uRegionParamsPanel.h"

#include "controls/uEasySpinEdit.h"
#include "controls/uFlashBorderComboBox.h"
#include "controls/uComboPopupWidth.h"
#include "uCardFieldCheck.h"
#include "uCardFileTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>

namespace {

// Sets the object name and, if given, the tag, and returns the widget with its own type, so
// creation and naming fit in one expression. Tag 0 stores nothing, which TagOf also reads as 0; a
// control that must be recognised therefore needs a tag other than 0.
template <typename T>
T *Named(T *widget, const char *name, int tag = 0)
{
    widget->setObjectName(QLatin1String(name));
    if (tag)
        widget->setProperty("tag", tag);
    return widget;
}

QLabel *Label(QWidget *parent, const char *name, const QString &text)
{
    auto *label = Named(new QLabel(text, parent), name);
    // Without this QLabel guesses the format, and a text that looks like markup would be rendered
    // as such.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The three numbers are lowest value, highest value and step, in that order; as plain ints they
// can be swapped without a complaint from the compiler.
TEasySpinEdit *Spin(QWidget *parent, const char *name, int tag, int min, int max, int step)
{
    auto *spin = Named(new TEasySpinEdit(parent), name, tag);
    spin->SetMin(min);
    spin->SetMax(max);
    spin->SetIncrement(step);
    // Room for four digits and the arrows: the row of groups fits a 1366-pixel window in
    // every language with the widest option frame beside it.
    spin->setMinimumWidth(60);
    return spin;
}

// The groups of the row sit close together, with the same narrow margins.
QGridLayout *GroupGrid(QGroupBox *group)
{
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    return grid;
}

// Items may be left out for a list filled later, as the two speed lists are by the property panel.
QComboBox *Combo(QWidget *parent, const char *name, int tag, const QStringList &items = {})
{
    auto *combo = Named(new QComboBox(parent), name, tag);
    combo->addItems(items);
    // Twenty rows show the whole speed list without scrolling; the 53 display modes still scroll.
    combo->setMaxVisibleItems(20);
    FitPopupToItems(combo);
    return combo;
}

} // namespace

// The position in the list is the index of the combo box, 0 to 52, and code elsewhere selects by
// it: the property panel starts at index 2, 从左到右移入. An entry inserted ahead of that would silently
// change the default, and reordering changes what an index means.
QStringList TRegionParamsPanel::DisplayModeItems()
{
    return {QStringLiteral("随机显示"), QStringLiteral("立即显示"), QStringLiteral("从左到右移入"),
            QStringLiteral("从右到左移入"), QStringLiteral("连续左移"), QStringLiteral("从上到下移入"),
            QStringLiteral("从下到上移入"), QStringLiteral("连续上移"), QStringLiteral("从左到右覆盖"),
            QStringLiteral("从右到左覆盖"), QStringLiteral("从上到下覆盖"), QStringLiteral("从下到上覆盖"),
            QStringLiteral("水平中心开幕"), QStringLiteral("垂直中心开门"), QStringLiteral("垂直左右闭幕"),
            QStringLiteral("水平上下闭幕"), QStringLiteral("水平右百叶"), QStringLiteral("水平左百叶"),
            QStringLiteral("垂直向下百叶"), QStringLiteral("垂直向上百叶"), QStringLiteral("闪烁"),
            QStringLiteral("从左到右刷字"), QStringLiteral("从右到左刷字"), QStringLiteral("从上到下刷字"),
            QStringLiteral("从下到上刷字"), QStringLiteral("左翻页"), QStringLiteral("右翻页"),
            QStringLiteral("扇形展开"), QStringLiteral("扇形合并"), QStringLiteral("顺时针展开"),
            QStringLiteral("逆时针展开"), QStringLiteral("水平穿插"), QStringLiteral("垂直穿插"),
            QStringLiteral("向下卷帘"), QStringLiteral("向右卷帘"), QStringLiteral("画格"),
            QStringLiteral("反白闪烁"), QStringLiteral("盒装展开(矩形展开)"), QStringLiteral("盒装收缩(矩形收缩)"),
            QStringLiteral("菱形展开"), QStringLiteral("菱形收缩"), QStringLiteral("十字展开"),
            QStringLiteral("十字收缩"), QStringLiteral("矩形左下边角覆盖"), QStringLiteral("矩形左上边角覆盖"),
            QStringLiteral("矩形右下边角覆盖"), QStringLiteral("矩形右上边角覆盖"), QStringLiteral("三角形左下边角覆盖"),
            QStringLiteral("三角形左上边角覆盖"), QStringLiteral("三角形右下边角覆盖"),
            QStringLiteral("三角形右上边角覆盖"), QStringLiteral("下沙"), QStringLiteral("纵向画格")};
}

// Eight entries, index 0 to 7, in a fixed order for the same reason as the display modes.
QStringList TRegionParamsPanel::DisplayStyleItems()
{
    return {QStringLiteral("心跳"), QStringLiteral("圆舞曲"), QStringLiteral("漂移"), QStringLiteral("电磁波"),
            QStringLiteral("镁光灯"), QStringLiteral("弹簧"), QStringLiteral("翻滚"), QStringLiteral("骨牌")};
}

// Two runs of three: fixed, clockwise and counterclockwise at 0 to 2, then the same three with
// flashing at 3 to 5. Adding 3 to an index adds the flashing, so clockwise at 1 becomes flashing
// and clockwise at 4.
QStringList TRegionParamsPanel::BorderDirectionItems()
{
    return {QStringLiteral("固定显示"), QStringLiteral("顺时针转动"), QStringLiteral("逆时针转动"),
            QStringLiteral("闪烁"), QStringLiteral("闪烁+顺时针转动"), QStringLiteral("闪烁+逆时针转动")};
}

// Gives 0 for a null control and for one without a tag, since a missing property converts to 0.
// Callers need no null check, but must treat 0 as no known control.
int TRegionParamsPanel::TagOf(const QObject *control)
{
    return control ? control->property("tag").toInt() : 0;
}

TRegionParamsPanel::TRegionParamsPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PanelRegionParams"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    ScrollBox = Named(new QScrollArea(this), "ScrollBoxRegionParams");
    // Lets the scroll area resize the row to its view; PlaceGroups relies on this.
    ScrollBox->setWidgetResizable(true);
    ScrollBox->setFrameShape(QFrame::NoFrame);
    outer->addWidget(ScrollBox);
    m_row = new QWidget(ScrollBox);
    m_row->setObjectName(QStringLiteral("PanelRegionParamsRow"));
    auto *row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // The parts are made in the order they stand in the row. Qt's tab order follows creation, so
    // Tab moves from left to right; moving one of these calls changes the tab order too.
    BuildBaseGroup();
    PanelRegionInfo = Named(new QWidget(m_row), "PanelRegionInfo");
    // Public to the property panel, which adds the option frames here when they are first needed.
    RegionInfoLayout = new QHBoxLayout(PanelRegionInfo);
    RegionInfoLayout->setContentsMargins(0, 0, 0, 0);
    BuildDisplayGroup();
    BuildBorderGroup();
    PanelDynamicBackground = Named(new QWidget(m_row), "PanelDynamicBackground");
    DynamicBackgroundLayout = new QHBoxLayout(PanelDynamicBackground);
    DynamicBackgroundLayout->setContentsMargins(0, 0, 0, 0);

    // Aligned to the top, so a group keeps its own height instead of growing to that of the
    // tallest one; the stretch after them takes the spare width on the right.
    for (QWidget *group : {static_cast<QWidget *>(GroupBoxBaseInfo), PanelRegionInfo,
                           static_cast<QWidget *>(GroupBoxDisplayInfo), static_cast<QWidget *>(GroupBoxFlashBorder),
                           PanelDynamicBackground})
        row->addWidget(group, 0, Qt::AlignTop);
    row->addStretch(1);
    // Handed over only after its layout is in place, as QScrollArea requires of the widget it is
    // given.
    ScrollBox->setWidget(m_row);
    // Must come last: it connects controls that the Build methods have created.
    ConnectEdits();
}

void TRegionParamsPanel::BuildBaseGroup()
{
    GroupBoxBaseInfo = Named(new QGroupBox(QStringLiteral("基本属性"), m_row), "GroupBoxBaseInfo");
    auto *grid = GroupGrid(GroupBoxBaseInfo);
    // The fields are created before the labels and in reading order, name, X, Y, width, height,
    // which is also the order Tab visits them.
    edtRegionName = Named(new QLineEdit(GroupBoxBaseInfo), "edtRegionName", tagName);
    edtRegionX = Spin(GroupBoxBaseInfo, "edtRegionX", tagX, 0, 9999, 1);
    edtRegionY = Spin(GroupBoxBaseInfo, "edtRegionY", tagY, 0, 9999, 1);
    // Sizes start at 8 and step by 4, while positions start at 0 and step by 1.
    edtRegionWidth = Spin(GroupBoxBaseInfo, "edtRegionWidth", tagWidth, 8, 9999, 4);
    edtRegionHeight = Spin(GroupBoxBaseInfo, "edtRegionHeight", tagHeight, 8, 9999, 4);
    grid->addWidget(Label(GroupBoxBaseInfo, "LabelRegionName", QStringLiteral("名称")), 0, 0);
    grid->addWidget(edtRegionName, 0, 1, 1, 3);
    grid->addWidget(Label(GroupBoxBaseInfo, "LabelRegionX", QStringLiteral("X")), 1, 0);
    grid->addWidget(edtRegionX, 1, 1);
    grid->addWidget(Label(GroupBoxBaseInfo, "LabelRegionY", QStringLiteral("Y")), 1, 2);
    grid->addWidget(edtRegionY, 1, 3);
    grid->addWidget(Label(GroupBoxBaseInfo, "LabelRegionWidth", QStringLiteral("宽度")), 2, 0);
    grid->addWidget(edtRegionWidth, 2, 1);
    grid->addWidget(Label(GroupBoxBaseInfo, "LabelRegionHeight", QStringLiteral("高度")), 2, 2);
    grid->addWidget(edtRegionHeight, 2, 3);
    // An empty row takes any spare height, so the fields stay together at the top; the other
    // groups end the same way.
    grid->setRowStretch(3, 1);
}

void TRegionParamsPanel::BuildDisplayGroup()
{
    GroupBoxDisplayInfo = Named(new QGroupBox(QStringLiteral("显示属性"), m_row), "GroupBoxDisplayInfo");
    auto *grid = GroupGrid(GroupBoxDisplayInfo);
    LabelDisplayMode = Label(GroupBoxDisplayInfo, "LabelDisplayMode", QStringLiteral("显示特技"));
    cmbDisplayMode = Combo(GroupBoxDisplayInfo, "cmbDisplayMode", tagDisplayMode, DisplayModeItems());
    LabelDisplayStyle = Label(GroupBoxDisplayInfo, "LabelDisplayStyle", QStringLiteral("显示方式"));
    cmbDisplayStyle = Combo(GroupBoxDisplayInfo, "cmbDisplayStyle", tagDisplayStyle, DisplayStyleItems());
    // Gets no items here and is hidden, yet it has a tag, a grid cell and a connection like the
    // others. A hidden widget takes no room in the grid.
    cmbClearMode = Combo(GroupBoxDisplayInfo, "cmbClearMode", tagClearMode);
    cmbClearMode->hide();
    // Empty until FillSpeedLists fills it with the translated notes for fastest and slowest.
    cmbSpeed = Combo(GroupBoxDisplayInfo, "cmbSpeed", tagSpeed);
    // Short lists: wide enough for their items in whichever language is switched to.
    for (QComboBox *combo : {cmbDisplayStyle, cmbSpeed})
        combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // No longer than the card files hold: the build's own limit.
    edtDisplayDelay = Spin(GroupBoxDisplayInfo, "edtDisplayDelay", tagDisplayDelay, 0, int(kMaxStaySeconds), 1);
    // Passed as a function, so the text is put together when the note is asked for and not fixed
    // at construction.
    edtDisplayDelay->SetLimitNote(
        [] { return CardFileTexts::StayLimit.Text({qint64(kMaxStaySeconds), qint64(kMaxStaySeconds)}); });
    chkContinuousLeft = Named(new QCheckBox(QStringLiteral("连续左移"), GroupBoxDisplayInfo), "chkContinuousLeft",
                              tagContinuousLeft);
    chkContinuousTop = Named(new QCheckBox(QStringLiteral("连续上移"), GroupBoxDisplayInfo), "chkContinuousTop",
                             tagContinuousTop);
    // Both checks start hidden and appear only when code outside this class shows them; their grid
    // rows stay reserved but take no height.
    chkContinuousLeft->hide();
    chkContinuousTop->hide();
    grid->addWidget(LabelDisplayMode, 0, 0);
    grid->addWidget(cmbDisplayMode, 0, 1);
    grid->addWidget(LabelDisplayStyle, 1, 0);
    grid->addWidget(cmbDisplayStyle, 1, 1);
    grid->addWidget(Label(GroupBoxDisplayInfo, "LabelSpeed", QStringLiteral("速度")), 2, 0);
    grid->addWidget(cmbSpeed, 2, 1);
    grid->addWidget(Label(GroupBoxDisplayInfo, "LabelDisplayDelay", QStringLiteral("停留时间")), 3, 0);
    grid->addWidget(edtDisplayDelay, 3, 1);
    grid->addWidget(chkContinuousLeft, 4, 0, 1, 2);
    grid->addWidget(chkContinuousTop, 5, 0, 1, 2);
    grid->addWidget(cmbClearMode, 6, 0, 1, 2);
    grid->setRowStretch(7, 1);
}

void TRegionParamsPanel::BuildBorderGroup()
{
    GroupBoxFlashBorder = Named(new QGroupBox(QStringLiteral("动感边框"), m_row), "GroupBoxFlashBorder");
    auto *grid = GroupGrid(GroupBoxFlashBorder);
    chkFlashBorderEnabled = Named(new QCheckBox(QStringLiteral("显示动感边框"), GroupBoxFlashBorder),
                                  "chkFlashBorderEnabled", tagBorderEnabled);
    // Radio buttons with the same parent exclude each other, so these two need no button group.
    // They must remain the only radio buttons directly in this box, or a further one would join
    // the choice.
    optFlashBorderOneColor = Named(new QRadioButton(QStringLiteral("单色"), GroupBoxFlashBorder),
                                   "optFlashBorderOneColor", tagBorderOneColor);
    optFlashBorderFlashColor = Named(new QRadioButton(QStringLiteral("炫色"), GroupBoxFlashBorder),
                                     "optFlashBorderFlashColor", tagBorderFlashColor);
    // One of the two is checked from the start, so the pair is never without a choice. This raises
    // no OptionChanged, as only clicked is connected.
    optFlashBorderOneColor->setChecked(true);
    // The pattern lists are left unset here; FillOptionLists gives them their border family and
    // first choice.
    cmbFlashBorderOneColor = Named(new TFlashBorderComboBox(GroupBoxFlashBorder), "cmbFlashBorderOneColor",
                                   tagBorderOneColorPattern);
    cmbFlashBorderFlashColor = Named(new TFlashBorderComboBox(GroupBoxFlashBorder), "cmbFlashBorderFlashColor",
                                     tagBorderFlashColorPattern);
    cmbFlashBorderSpeed = Combo(GroupBoxFlashBorder, "cmbFlashBorderSpeed", tagBorderSpeed);
    cmbFlashBorderDirection =
        Combo(GroupBoxFlashBorder, "cmbFlashBorderDirection", tagBorderDirection, BorderDirectionItems());
    grid->addWidget(chkFlashBorderEnabled, 0, 0, 1, 2);
    grid->addWidget(optFlashBorderOneColor, 1, 0);
    grid->addWidget(cmbFlashBorderOneColor, 1, 1);
    grid->addWidget(optFlashBorderFlashColor, 2, 0);
    grid->addWidget(cmbFlashBorderFlashColor, 2, 1);
    grid->addWidget(Label(GroupBoxFlashBorder, "LabelFlashBorderSpeed", QStringLiteral("速度")), 3, 0);
    grid->addWidget(cmbFlashBorderSpeed, 3, 1);
    grid->addWidget(Label(GroupBoxFlashBorder, "LabelFlashBorderDirection", QStringLiteral("方向")), 4, 0);
    grid->addWidget(cmbFlashBorderDirection, 4, 1);
    grid->setRowStretch(5, 1);
}

// Turns the different signals of the controls into OptionChanged. The signals are chosen so that
// filling the panel with a region's values is not reported back as an edit, which would write to
// the document while it is being shown.
void TRegionParamsPanel::ConnectEdits()
{
    connect(edtRegionName, &QLineEdit::editingFinished, this, [this]() { Q_EMIT OptionChanged(edtRegionName); });
    // A number reaches the region when an arrow is used or typing ends (Enter or leaving
    // the field), so a number being typed is not clamped digit by digit.
    for (TEasySpinEdit *spin : {edtRegionX, edtRegionY, edtRegionWidth, edtRegionHeight, edtDisplayDelay}) {
        // One handler serves the three signals below. Enter followed by leaving the field reports
        // the same number twice, so a receiver has to accept a value that has not changed.
        const auto changed = [this, spin]() { Q_EMIT OptionChanged(spin); };
        connect(spin, &TEasySpinEdit::OnUpDown, this, changed);
        connect(spin, &TEasySpinEdit::OnExit, this, changed);
        connect(spin->Edit(), &QLineEdit::returnPressed, this, changed);
    }
    // activated: only a choice of the user, never a value the window sets.
    for (QComboBox *combo : std::initializer_list<QComboBox *>{cmbDisplayMode, cmbDisplayStyle, cmbClearMode, cmbSpeed,
                                                               cmbFlashBorderOneColor, cmbFlashBorderFlashColor,
                                                               cmbFlashBorderSpeed, cmbFlashBorderDirection})
        connect(combo, &QComboBox::activated, this, [this, combo]() { Q_EMIT OptionChanged(combo); });
    // clicked and not toggled: setChecked from code raises toggled, but clicked comes only from a
    // click.
    for (QCheckBox *check : {chkFlashBorderEnabled, chkContinuousLeft, chkContinuousTop})
        connect(check, &QCheckBox::clicked, this, [this, check]() { Q_EMIT OptionChanged(check); });
    for (QRadioButton *option : {optFlashBorderOneColor, optFlashBorderFlashColor})
        connect(option, &QRadioButton::clicked, this, [this, option]() { Q_EMIT OptionChanged(option); });
}

// Makes the option host as wide as the widest frame not hidden, and hides it when there is none.
// Call it after the frames have been shown or hidden, and before PlaceGroups, which lays out with
// the new width.
void TRegionParamsPanel::FitRegionInfoHost()
{
    int width = 0;
    // Direct children only, as these are the frames; the controls inside them must not count.
    for (QWidget *frame : PanelRegionInfo->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // isHidden asks about the frame's own state. isVisible would be false for a shown frame
        // while the panel around it is still hidden, and the width would come out as 0. A frame
        // with a limited maximum width counts with that limit: at a maximum of 420 and a current
        // width of 100 it asks for 420. An unlimited one counts with its current width.
        if (!frame->isHidden())
            width = qMax(width, frame->maximumWidth() < QWIDGETSIZE_MAX ? frame->maximumWidth() : frame->width());
    }
    PanelRegionInfo->setFixedWidth(width);
    PanelRegionInfo->setVisible(width > 0);
}

// Copies the chosen text into the tool tip. The copy does not follow the combo box, so this has to
// be called again after the choice or the language changes.
void TRegionParamsPanel::ShowBorderDirectionTip()
{
    cmbFlashBorderDirection->setToolTip(cmbFlashBorderDirection->currentText());
}

void TRegionParamsPanel::PlaceGroups()
{
    // The row layout places the shown groups left to right; hidden ones take no room. The
    // scroll box sizes the row to its view at once: a row first set to its own size hint
    // and then to the view's is laid out, and its text editor with it, twice.
    m_row->layout()->invalidate();
    // The row's sizes are computed anew before the scroll box is asked, so that it works with the
    // groups as they are now shown.
    m_row->layout()->activate();
    QEvent request(QEvent::LayoutRequest);
    // Sent and not posted, so the scroll box has handled the request when this returns; that is
    // also why the event may live on the stack.
    QCoreApplication::sendEvent(ScrollBox, &request);
}
