// The property panel: what it shows of the selected screen, program or region, and the
// user's edits of the region panel, written through the project document.
#include "mainform/uPropertyPanel.h"

#include "controls/uEasySpinEdit.h"
#include "controls/uFlashBorderComboBox.h"
#include "frames/uFrameControls.h"
#include "frames/uFrameOptionDynamicBackground.h"
#include "frames/uFrameOptionPicture.h"
#include "language/uLanguageHandler.h"
#include "mainform/uMonitorParamsPanel.h"
#include "mainform/uProjectTree.h"
#include "mainform/uRegionParamsPanel.h"
#include "regions/uPictureRegionInfo.h"
#include "regions/uRtfRegion.h"
#include "regions/uTextRegionInfo.h"
#include "richedit/uEasyOleRichEdit.h"
#include "rtfeditor/uDialogRtfEditor.h"
#include "uPavixApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

using FrameControls::SetChecked;
using FrameControls::SetIndex;
using FrameControls::SetSpin;

// True for a picture region whose current item is of type rtRtf, one of the two conditions for the
// continuous-up check. A picture region without a current item gives false.
bool ShowsRtfItem(const TRegionInfo &region)
{
    if (region.Kind() != TRegionKind::Picture)
        return false;
    const TRtfRegion *item = static_cast<const TPictureRegionInfo &>(region).GetCurrentItem();
    return item && item->GetRtfType() == rtRtf;
}

// The region option each tagged control of the region panel edits: the tags from X to the
// delay stand in the order of the options.
TRegionOption OptionOfTag(int tag)
{
    constexpr int first = TRegionParamsPanel::tagX;
    // These asserts tie both ends of the run together: a tag or option added on one side alone
    // shifts the offset and stops the build. Two entries swapped in the middle would still pass,
    // so keep both orders alike.
    static_assert(TRegionParamsPanel::tagClearMode - first == static_cast<int>(TRegionOption::ClearMode));
    static_assert(TRegionParamsPanel::tagDisplayDelay - first == static_cast<int>(TRegionOption::Delay));
    // tagX gives option 0, the tag after it option 1, and so on. The name's tag has no option
    // here; RegionOptionChanged returns before asking for one.
    if (tag <= TRegionParamsPanel::tagDisplayDelay)
        return static_cast<TRegionOption>(tag - first);
    // Past the delay, whatever is not the left check counts as the upward one, so a further tag
    // needs its own branch.
    return tag == TRegionParamsPanel::tagContinuousLeft ? TRegionOption::ContinuousLeft : TRegionOption::ContinuousUp;
}

} // namespace

// The host becomes the QObject parent and deletes this object with itself. The document, tree and
// language are held by reference and must live at least as long.
TPropertyPanel::TPropertyPanel(QWidget &host, TMonitorParamsPanel &screenPanel, QWidget &owner,
                               TProjectDocument &document, TProjectTree &tree, TLanguageHandler &language)
    : QObject(&host), m_host(host), m_owner(owner), m_document(document), m_tree(tree), m_language(language),
      m_monitorParams(&screenPanel)
{
    // The region panel joins below the screen panel when a node first needs it.
    connect(&m_document, &TProjectDocument::propertyChanged, this,
            [this](const TProjectItem &item, TProjectProperty property) { ShowProperty(item, property); });
}

TPropertyPanel::~TPropertyPanel() = default;

void TPropertyPanel::Guarded(const std::function<void()> &work)
{
    TExceptionGuard::Run(work, &m_owner);
}

// ---- showing ---------------------------------------------------------------------------

void TPropertyPanel::ShowItem(const TProjectItem &item)
{
    switch (item.Level()) {
    case 0:
        // Handled without ShowPanels, which would fall back on the tree's first node when nothing
        // is selected.
        m_monitorParams->show();
        if (m_regionParams)
            m_regionParams->hide();
        break;
    case 1:
        // ShowPanels asks the tree for the selection and does not get this item, so the item shown
        // should be the one selected there.
        ShowPanels(nullptr);
        ShowScreenInfo();
        break;
    case 2:
        ShowPanels(nullptr);
        ShowProgram(*item.Program);
        break;
    default:
        ShowPanels(item.Region);
        break;
    }
}

void TPropertyPanel::ShowProgram(TProgramInfo &program)
{
    ProgramFrame().SetProgramInfo(&program);
    DynamicBackgroundFrame().SetProgramInfo(&program);
    // Programs and regions share one set of border controls, so a program's border goes through
    // the same method as a region's.
    ShowFlashBorder(program.FlashBorder());
}

void TPropertyPanel::ShowScreenInfo()
{
    // Reads the document's current screen, not the item a signal named, so a change reported for
    // another screen just writes the current one's values again. With no current screen the labels
    // keep their last texts.
    const TLedFactory *screen = m_document.CurrentScreen();
    if (!screen)
        return;
    const TMonitorInfo &info = screen->MonitorInfo();
    m_monitorParams->txtCardModel->setText(info.ControlCardInfo().Model());
    m_monitorParams->txtMonitorWidth->setText(QString::number(info.Width()));
    m_monitorParams->txtMonitorHeight->setText(QString::number(info.Height()));
    m_monitorParams->txtMonitorColorMode->setText(info.GetColorModeName());
    m_monitorParams->txtMonitorConnectMode->setText(
        m_language.GetProtocolTypeName(static_cast<int>(info.CommunicationParameter().ProtocolType())));
    m_monitorParams->txtMonitorConnectPort->setText(info.CommunicationParameter().GetPortText());
}

void TPropertyPanel::ShowProperty(const TProjectItem &item, TProjectProperty property)
{
    // Changes are shown only where they touch what is selected now; other objects are read afresh
    // when they are selected.
    const TProjectItem selected = m_tree.SelectedItem();
    switch (property) {
    case TProjectProperty::Screen:
    case TProjectProperty::Card:
        ShowScreenInfo();
        break;
    case TProjectProperty::Geometry:
        // The null test comes first because two items without a region would compare equal.
        if (item.Region && item.Region == selected.Region)
            ShowRegionBaseInfo(*item.Region);
        break;
    case TProjectProperty::Display:
        if (item.Region && item.Region == selected.Region)
            ShowDisplayInfo(*item.Region);
        break;
    // With a region selected, a change of its program's border is passed over, and with a program
    // selected, so is a change of one of its regions' borders. Testing m_regionParams keeps the
    // signal from making the panel.
    case TProjectProperty::Border:
        // The panel shows the border of the selected region, or of the selected program.
        if (m_regionParams && selected.Level() >= 2 && item == (selected.Region ? selected : selected.ProgramItem()))
            ShowFlashBorder(item.Region ? item.Region->GetFlashBorder() : item.Program->FlashBorder());
        break;
    // Nothing on this panel depends on it; the project tree answers the same signal by marking
    // missing files.
    case TProjectProperty::Pages:
        break;
    }
}

void TPropertyPanel::ShowPanels(TRegionInfo *region)
{
    // With nothing selected the first screen's node stands in, which leads to the screen panel. An
    // empty tree leaves the item null, and the level test below covers that too.
    TProjectItem item = m_tree.SelectedItem();
    if (item.IsNull())
        item = TProjectTree::ItemOf(m_tree.View().topLevelItem(0));
    // Nothing or a screen: the screen panel shows, and a region panel not made yet stays
    // unmade.
    if (item.Level() <= 1) {
        m_monitorParams->show();
        if (m_regionParams) {
            m_regionParams->hide();
            if (item.Level() == 1)
                m_regionParams->PlaceGroups();
        }
        if (item.Level() == 1 && m_frameDynamicBackground)
            m_frameDynamicBackground->ShowLight(false);
        return;
    }
    // Reached for programs and regions alone, so this is where the region panel may be made on
    // demand.
    TRegionParamsPanel &panel = RegionParams();
    panel.show();
    m_monitorParams->hide();
    if (item.Level() == 3) {
        panel.GroupBoxBaseInfo->show();
        // A region's kind decides whether its display group shows.
        if (!region)
            panel.GroupBoxDisplayInfo->show();
        // The region may be null although a region's node is selected. The call then shows the
        // panel and leaves its fields as they are.
        ShowRegionOptions(true, region);
    } else {
        // The region frames and the program frame share the panel, so the ones for regions go
        // before the program's shows.
        for (TFrameOptionBase *frame : m_regionFrames)
            frame->hide();
        ProgramFrame().show();
        panel.GroupBoxBaseInfo->hide();
        panel.GroupBoxDisplayInfo->hide();
        panel.GroupBoxFlashBorder->show();
        panel.PanelDynamicBackground->show();
        panel.PanelDynamicBackground->setFixedWidth(DynamicBackgroundFrame().maximumWidth());
        panel.FitRegionInfoHost();
    }
    // Placed last, once it is settled which groups show.
    panel.PlaceGroups();
}

void TPropertyPanel::ShowRegionOptions(bool visible, TRegionInfo *region)
{
    TRegionParamsPanel &panel = RegionParams();
    {
        // Filling a control can send the same change signal as a user's edit. While the flag is
        // off, OptionChanged returns at once, so values being shown are not written back to the
        // document.
        const TEventsOff off(m_eventsEnabled);
        if (visible && region) {
            if (m_frameProgram)
                m_frameProgram->hide();
            panel.PanelDynamicBackground->hide();
            if (m_frameDynamicBackground)
                m_frameDynamicBackground->ShowLight(false);
            ShowRegionBaseInfo(*region);
            const TRegionDisplayInfo &display = region->DisplayInfo();
            SetIndex(panel.cmbDisplayMode, display.GetModeIndex());
            SetIndex(panel.cmbDisplayStyle, display.Style());
            // Speeds count from 1 and list rows from 0: speed 8 shows as row 7, and
            // RegionOptionChanged adds the 1 back.
            SetIndex(panel.cmbSpeed, display.GetSpeed() - 1);
            SetSpin(panel.edtDisplayDelay, display.GetDelay());
            // Text and picture regions set both checks below; a check hidden here and shown
            // there would be laid out and painted for nothing.
            if (region->Kind() != TRegionKind::Text && region->Kind() != TRegionKind::Picture) {
                panel.chkContinuousLeft->hide();
                panel.chkContinuousTop->hide();
            }
        }
        if (region) {
            const TRegionKind kind = region->Kind();
            const bool textual = kind == TRegionKind::Text || kind == TRegionKind::Picture;
            const bool display = textual || kind == TRegionKind::FlashText;
            // Text and picture regions choose a display mode, flash text a display style. Both
            // pairs of controls sit in this group, so one pair shows at a time, and the other
            // kinds hide the group altogether.
            panel.GroupBoxDisplayInfo->setVisible(display);
            if (display) {
                panel.LabelDisplayMode->setVisible(textual);
                panel.cmbDisplayMode->setVisible(textual);
                panel.LabelDisplayStyle->setVisible(!textual);
                panel.cmbDisplayStyle->setVisible(!textual);
            }
            if (textual)
                ShowContinuousChecks(*region);
            TFrameOptionBase *shown = KindFrame(kind);
            // At most one frame stays visible. When KindFrame gives null, no frame matches and all
            // of them are hidden.
            for (TFrameOptionBase *each : m_regionFrames)
                each->setVisible(each == shown);
            if (shown)
                shown->SetRegionInfo(region);
            panel.FitRegionInfoHost();
            ShowFlashBorder(region->GetFlashBorder());
        }
        panel.setVisible(visible);
    }
    // Set once the guard's scope has closed, so events are on before the new item below is made.
    m_eventsEnabled = true;
    if (region && region->Kind() == TRegionKind::Picture && m_newPictureRegionPending) {
        // Cleared before the call, so a showing of the region that the new item sets off does not
        // add a second one.
        m_newPictureRegionPending = false;
        PictureFrame().NewRtfItem();
    }
}

void TPropertyPanel::ShowContinuousChecks(TRegionInfo &region)
{
    TRegionParamsPanel &panel = RegionParams();
    const int mode = region.DisplayInfo().GetModeIndex();
    if (region.Kind() == TRegionKind::Text) {
        panel.chkContinuousLeft->setVisible(mode == 3);
        // The value is set even while the check is hidden, so it is right as soon as a change of
        // mode brings the check up.
        SetChecked(panel.chkContinuousLeft, region.DisplayInfo().GetContinuousLeft());
        panel.chkContinuousTop->hide();
    } else if (region.Kind() == TRegionKind::Picture) {
        panel.chkContinuousLeft->hide();
        // Both conditions are needed: in mode 5, a current item of another type still keeps the
        // check hidden.
        panel.chkContinuousTop->setVisible(ShowsRtfItem(region) && mode == 5);
        SetChecked(panel.chkContinuousTop, region.DisplayInfo().GetContinuousUp());
    }
}

void TPropertyPanel::ShowFlashBorder(const TRegionFlashBorder &border)
{
    const TEventsOff off(m_eventsEnabled);
    TRegionParamsPanel &panel = RegionParams();
    // Style 1 is the single colour and any other value counts as flash colour. StyleIndex is a row
    // in the list of its own style, so the other list goes to row 0: style 2 with index 4 gives
    // rows 0 and 4.
    const bool single = border.Style() == 1;
    SetChecked(single ? panel.optFlashBorderOneColor : panel.optFlashBorderFlashColor, true);
    SetIndex(panel.cmbFlashBorderOneColor, single ? border.StyleIndex() : 0);
    SetIndex(panel.cmbFlashBorderFlashColor, single ? 0 : border.StyleIndex());
    SetChecked(panel.chkFlashBorderEnabled, border.Enabled());
    // Has to follow the lines above, because it reads the check and the option buttons and not the
    // border.
    SetBorderControlsEnabled();
    SetIndex(panel.cmbFlashBorderSpeed, border.Speed() - 1);
    SetIndex(panel.cmbFlashBorderDirection, border.Direction());
    panel.ShowBorderDirectionTip();
}

void TPropertyPanel::SetBorderControlsEnabled()
{
    TRegionParamsPanel &panel = RegionParams();
    // Taking the state from the controls lets the same method serve both a border just shown and a
    // click by the user.
    const bool on = panel.chkFlashBorderEnabled->isChecked();
    panel.optFlashBorderOneColor->setEnabled(on);
    panel.optFlashBorderFlashColor->setEnabled(on);
    panel.cmbFlashBorderSpeed->setEnabled(on);
    panel.cmbFlashBorderDirection->setEnabled(on);
    // A pattern list can be used only with the border on and its own option chosen. With the
    // single colour chosen, the flash colour list stays disabled.
    panel.cmbFlashBorderOneColor->setEnabled(on && panel.optFlashBorderOneColor->isChecked());
    panel.cmbFlashBorderFlashColor->setEnabled(on && panel.optFlashBorderFlashColor->isChecked());
}

void TPropertyPanel::ShowRegionBaseInfo(TRegionInfo &region)
{
    // A region the tree selects has made the panel; the check keeps a change reported
    // meanwhile from making it.
    if (!m_regionParams)
        return;
    TRegionParamsPanel &panel = *m_regionParams;
    const TEventsOff off(m_eventsEnabled);
    panel.edtRegionName->setText(region.Name());
    SetSpin(panel.edtRegionX, region.GetX());
    SetSpin(panel.edtRegionY, region.GetY());
    SetSpin(panel.edtRegionWidth, region.GetWidth());
    SetSpin(panel.edtRegionHeight, region.GetHeight());
}

void TPropertyPanel::ShowDisplayInfo(TRegionInfo &region)
{
    TRegionParamsPanel &panel = RegionParams();
    const TEventsOff off(m_eventsEnabled);
    SetIndex(panel.cmbDisplayMode, region.DisplayInfo().GetModeIndex());
    SetIndex(panel.cmbSpeed, region.DisplayInfo().GetSpeed() - 1);
    SetSpin(panel.edtDisplayDelay, region.DisplayInfo().GetDelay());
    // The mode decides whether a continuous check shows: a text region that goes from mode 3 to
    // mode 2 loses its check.
    ShowContinuousChecks(region);
}

// ---- the user's edits ---------------------------------------------------------------------

void TPropertyPanel::OptionChanged(QObject *sender)
{
    const TProjectItem item = m_tree.SelectedItem();
    if (!m_eventsEnabled || item.IsNull())
        return;
    const int tag = TRegionParamsPanel::TagOf(sender);
    // The tags from the name to the delay form one run; the two continuous checks are named apart
    // because the range does not take them in.
    const bool regionField = (tag >= TRegionParamsPanel::tagName && tag <= TRegionParamsPanel::tagDisplayDelay)
                             || tag == TRegionParamsPanel::tagContinuousLeft || tag == TRegionParamsPanel::tagContinuousTop;
    if (regionField) {
        // An edit of a region field is dropped when the selection is not a region, and it does not
        // go on to the border code.
        if (item.Region)
            RegionOptionChanged(item, tag, sender);
        return;
    }
    if (item.Level() >= 2)
        BorderOptionChanged(item, tag);
    // Done after the border is written. Tags in this range include the check that decides which
    // border controls are enabled.
    if (tag >= TRegionParamsPanel::tagBorderEnabled && tag <= TRegionParamsPanel::tagBorderFlashColorPattern)
        SetBorderControlsEnabled();
}

void TPropertyPanel::RegionOptionChanged(const TProjectItem &item, int tag, QObject *sender)
{
    TRegionParamsPanel &panel = RegionParams();
    int value = 0;
    switch (tag) {
    case TRegionParamsPanel::tagName:
        // An empty name is refused: the field takes back the region's present name and the
        // document is not touched. A name of spaces alone is not empty and passes.
        if (panel.edtRegionName->text().isEmpty())
            panel.edtRegionName->setText(item.Region->Name());
        else // a rename typed here is a rename like one in the tree: the node follows
            m_document.Rename(item, panel.edtRegionName->text());
        return;
    case TRegionParamsPanel::tagX:
    case TRegionParamsPanel::tagY:
    case TRegionParamsPanel::tagWidth:
    case TRegionParamsPanel::tagHeight:
        value = static_cast<TEasySpinEdit *>(sender)->Value();
        break;
    case TRegionParamsPanel::tagDisplayDelay:
        value = panel.edtDisplayDelay->Value();
        break;
    case TRegionParamsPanel::tagContinuousLeft:
    case TRegionParamsPanel::tagContinuousTop:
        value = static_cast<QCheckBox *>(sender)->isChecked() ? 1 : 0;
        break;
    case TRegionParamsPanel::tagSpeed:
        // The reverse of the showing side: row 0 is speed 1.
        value = panel.cmbSpeed->currentIndex() + 1;
        break;
    default:
        // The remaining tags belong to list boxes whose row is the value itself. A tag for any
        // other type of control needs its own case, or this cast would be wrong.
        value = static_cast<QComboBox *>(sender)->currentIndex();
        break;
    }
    m_document.SetRegionOption(item, OptionOfTag(tag), value);
    // The model keeps the region inside its program; the panel shows what it kept.
    if (tag >= TRegionParamsPanel::tagX && tag <= TRegionParamsPanel::tagHeight)
        ShowRegionBaseInfo(*item.Region);
}

void TPropertyPanel::BorderOptionChanged(const TProjectItem &item, int tag)
{
    TRegionParamsPanel &panel = RegionParams();
    // The border belongs to the region when one is selected, else to the program. The caller has
    // checked for level 2 or deeper, so there is a program to read.
    const TProjectItem owner = item.Region ? item : item.ProgramItem();
    const TRegionFlashBorder &border = owner.Region ? owner.Region->GetFlashBorder() : owner.Program->FlashBorder();
    // Starts from the stored values, so the fields that the changed control does not concern go
    // back as they were.
    TFlashBorderValues values = TFlashBorderValues::Of(border);
    if (tag >= TRegionParamsPanel::tagBorderEnabled && tag <= TRegionParamsPanel::tagBorderFlashColorPattern) {
        values.Enabled = panel.chkFlashBorderEnabled->isChecked();
        // With the border switched off, style and pattern row are not read from the controls and
        // keep their stored values.
        if (values.Enabled) {
            const bool single = panel.optFlashBorderOneColor->isChecked();
            // Uses the numbers ShowFlashBorder reads back: flash colour with row 3 chosen is
            // stored as style 2, index 3.
            values.Style = single ? 1 : 2;
            values.StyleIndex =
                (single ? panel.cmbFlashBorderOneColor : panel.cmbFlashBorderFlashColor)->currentIndex();
        }
    } else if (tag == TRegionParamsPanel::tagBorderSpeed) {
        values.Speed = panel.cmbFlashBorderSpeed->currentIndex() + 1;
    } else if (tag == TRegionParamsPanel::tagBorderDirection) {
        values.Direction = panel.cmbFlashBorderDirection->currentIndex();
        panel.ShowBorderDirectionTip();
    }
    m_document.SetFlashBorder(owner, values);
}

void TPropertyPanel::TextFrameChanged(QObject *sender)
{
    TRegionInfo *region = m_tree.SelectedItem().Region;
    if (!region)
        return;
    // A text region takes the editor's document: it marks the project changed when the
    // RTF differs and lays the text out again, which shows the new pages.
    auto *editor = qobject_cast<TEasyOleRichEdit *>(sender);
    // The cast gives null for any other sender. Such edits, and an editor's edits in a region that
    // is not text, go to UpdateContent below.
    if (editor && region->Kind() == TRegionKind::Text) {
        static_cast<TTextRegionInfo *>(region)->SetRtfFromEditor(editor->GetRTF(), editor->toPlainText());
        return;
    }
    region->UpdateContent();
}

void TPropertyPanel::Retranslate()
{
    FillSpeedLists();
    // The null checks keep a change of language from making parts that have not been needed yet.
    if (m_regionParams)
        m_regionParams->ShowBorderDirectionTip();
    if (m_framePicture)
        m_framePicture->RewriteLines();
    if (m_rtfEditor)
        m_rtfEditor->Retranslate();
    // The screen panel's colour and link names.
    ShowScreenInfo();
}
