// The property panel of the selected program or region, the screen information, the
// canvas tool bar (zoom, align, pages) and the preview switch.
#include "mainform/uMainForm.h"

#include "frames/uFrameControls.h"
#include "frames/uFrameOptionDynamicBackground.h"
#include "frames/uFrameOptionPicture.h"
#include "controls/uEasySpinEdit.h"
#include "controls/uFlashBorderComboBox.h"
#include "uBuiltInPictures.h"
#include "uColorFilter.h"
#include "uFrameMonitor.h"
#include "language/uLanguageHandler.h"
#include "mainform/uMonitorParamsPanel.h"
#include "regions/uPictureRegionInfo.h"
#include "mainform/uRegionParamsPanel.h"
#include "regions/uRtfRegion.h"
#include "regions/uTextRegionInfo.h"
#include "richedit/uEasyOleRichEdit.h"
#include "rtfeditor/uDialogRtfEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using FrameControls::SetChecked;
using FrameControls::SetIndex;
using FrameControls::SetSpin;

bool IsRtfItem(const TRegionInfo &region)
{
    if (region.Kind() != TRegionKind::Picture)
        return false;
    const TRtfRegion *item = static_cast<const TPictureRegionInfo &>(region).GetCurrentItem();
    return item && item->GetRtfType() == rtRtf;
}

} // namespace

void TMainForm::ShowScreen(TLedFactory *screen, int programIndex, int regionIndex, bool refresh)
{
    // The screen's colours first: showing its program lays out and draws its regions, and
    // they are drawn through the filter of their own screen, not of the one shown before.
    if (screen) {
        const TMonitorInfo &info = screen->MonitorInfo();
        TColorFilter::Instance().SetColorMode(info.ColorMode() + 1, info.ColorGrayed());
        TColorFilter::Instance().SetThreshold(info.Threshold());
    }
    m_monitorFrame->ShowScreen(screen, programIndex, regionIndex, refresh);
    ScrollBoxMonitorResize();
    if (!screen)
        return;
    const TMonitorInfo &info = screen->MonitorInfo();
    m_frameColorMode = info.ColorMode();
    m_frameColorGrayed = info.ColorGrayed();
    for (TFrameOptionBase *frame : m_regionFrames) {
        frame->SetColorMode(info.ColorMode());
        if (frame != m_framePicture)
            frame->SetColorGrayed(info.ColorGrayed());
    }
    if (m_rtfEditor) {
        m_rtfEditor->SetColorMode(info.ColorMode());
        m_rtfEditor->SetColorGrayed(info.ColorGrayed());
    }
}

void TMainForm::ShowRtfEditor()
{
    RtfEditor()->exec();
}

void TMainForm::ScrollBoxMonitorResize()
{
    // The scroll box centres the canvas while it is smaller than the box and scrolls it
    // from the left and top edges once it is larger.
    if (m_scrollBoxMonitor)
        m_scrollBoxMonitor->setAlignment(Qt::AlignCenter);
}

void TMainForm::ShowScreenInfo()
{
    if (!CurrentScreen())
        return;
    const TMonitorInfo &info = CurrentScreen()->MonitorInfo();
    m_monitorParams->txtCardModel->setText(info.ControlCardInfo().Model());
    m_monitorParams->txtMonitorWidth->setText(QString::number(info.Width()));
    m_monitorParams->txtMonitorHeight->setText(QString::number(info.Height()));
    m_monitorParams->txtMonitorColorMode->setText(info.GetColorModeName());
    m_monitorParams->txtMonitorConnectMode->setText(
        m_language->GetProtocolTypeName(static_cast<int>(info.CommunicationParameter().ProtocolType())));
    m_monitorParams->txtMonitorConnectPort->setText(info.CommunicationParameter().GetPortText());
}

void TMainForm::ShowNodePanels(TRegionInfo *region)
{
    QTreeWidgetItem *node = SelectedNode();
    if (!node)
        node = m_tree->topLevelItem(0);
    // Nothing or a screen: the screen panel shows, and a region panel not made yet stays
    // unmade.
    if (!node) {
        m_monitorParams->show();
        if (m_regionParams)
            m_regionParams->hide();
        return;
    }
    if (NodeLevel(node) == 1) {
        m_monitorParams->show();
        if (m_regionParams) {
            m_regionParams->hide();
            m_regionParams->PlaceGroups();
        }
        if (m_frameDynamicBackground)
            m_frameDynamicBackground->ShowLight(false);
        ShowRegionPages(region);
        return;
    }
    TRegionParamsPanel &panel = RegionParams();
    switch (NodeLevel(node)) {
    case 3:
        panel.show();
        m_monitorParams->hide();
        panel.GroupBoxBaseInfo->show();
        // A region's kind decides whether its display group shows.
        if (!region)
            panel.GroupBoxDisplayInfo->show();
        ShowRegionOptions(true, region);
        break;
    default:
        panel.show();
        m_monitorParams->hide();
        for (TFrameOptionBase *frame : m_regionFrames)
            frame->hide();
        ProgramFrame().show();
        panel.GroupBoxBaseInfo->hide();
        panel.GroupBoxDisplayInfo->hide();
        panel.GroupBoxFlashBorder->show();
        panel.PanelDynamicBackground->show();
        panel.PanelDynamicBackground->setFixedWidth(DynamicBackgroundFrame().maximumWidth());
        panel.FitRegionInfoHost();
        break;
    }
    panel.PlaceGroups();
    ShowRegionPages(region);
}

void TMainForm::ShowRegionOptions(bool visible, TRegionInfo *region)
{
    TRegionParamsPanel &panel = RegionParams();
    {
        const TEventsOff off(m_panelEventsEnabled);
        if (visible && region) {
            if (m_frameProgram)
                m_frameProgram->hide();
            panel.PanelDynamicBackground->hide();
            if (m_frameDynamicBackground)
                m_frameDynamicBackground->ShowLight(false);
            panel.edtRegionName->setText(region->Name());
            SetSpin(panel.edtRegionX, region->GetX());
            SetSpin(panel.edtRegionY, region->GetY());
            SetSpin(panel.edtRegionWidth, region->GetWidth());
            SetSpin(panel.edtRegionHeight, region->GetHeight());
            const TRegionDisplayInfo &display = region->DisplayInfo();
            SetIndex(panel.cmbDisplayMode, display.GetModeIndex());
            SetIndex(panel.cmbDisplayStyle, display.Style());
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
            TFrameOptionBase *shown = nullptr;
            const auto frame = [this](const char *name) { return OptionFrame(QLatin1String(name)); };
            switch (region->Kind()) {
            case TRegionKind::Text:
                panel.GroupBoxDisplayInfo->show();
                panel.LabelDisplayMode->show();
                panel.cmbDisplayMode->show();
                panel.LabelDisplayStyle->hide();
                panel.cmbDisplayStyle->hide();
                ShowContinuousChecks(*region);
                shown = frame("frmOptionText");
                break;
            case TRegionKind::Picture:
                panel.GroupBoxDisplayInfo->show();
                panel.LabelDisplayMode->show();
                panel.cmbDisplayMode->show();
                panel.LabelDisplayStyle->hide();
                panel.cmbDisplayStyle->hide();
                ShowContinuousChecks(*region);
                shown = &PictureFrame();
                break;
            case TRegionKind::FlashText:
                panel.GroupBoxDisplayInfo->show();
                panel.LabelDisplayMode->hide();
                panel.cmbDisplayMode->hide();
                panel.LabelDisplayStyle->show();
                panel.cmbDisplayStyle->show();
                shown = frame("frmOptionFlashText");
                break;
            case TRegionKind::Clock:
            case TRegionKind::Watch:
            case TRegionKind::Timing:
            case TRegionKind::Tempreture:
                panel.GroupBoxDisplayInfo->hide();
                shown = frame(region->Kind() == TRegionKind::Clock      ? "frmOptionClock"
                              : region->Kind() == TRegionKind::Watch    ? "frmOptionWatch"
                              : region->Kind() == TRegionKind::Timing   ? "frmOptionTiming"
                                                                        : "frmOptionTempreture");
                break;
            }
            for (TFrameOptionBase *each : m_regionFrames)
                each->setVisible(each == shown);
            if (shown)
                shown->SetRegionInfo(region);
            panel.FitRegionInfoHost();
            ShowFlashBorder(region->GetFlashBorder());
        }
        panel.setVisible(visible);
    }
    m_panelEventsEnabled = true;
    if (region && region->Kind() == TRegionKind::Picture && m_newPictureRegionPending) {
        m_newPictureRegionPending = false;
        PictureFrame().NewRtfItem();
    }
}

void TMainForm::ShowContinuousChecks(TRegionInfo &region)
{
    TRegionParamsPanel &panel = RegionParams();
    const int mode = region.DisplayInfo().GetModeIndex();
    if (region.Kind() == TRegionKind::Text) {
        panel.chkContinuousLeft->setVisible(mode == 3);
        SetChecked(panel.chkContinuousLeft, region.DisplayInfo().GetContinuousLeft());
        panel.chkContinuousTop->hide();
    } else if (region.Kind() == TRegionKind::Picture) {
        panel.chkContinuousLeft->hide();
        panel.chkContinuousTop->setVisible(IsRtfItem(region) && mode == 5);
        SetChecked(panel.chkContinuousTop, region.DisplayInfo().GetContinuousUp());
    }
}

void TMainForm::ShowFlashBorder(const TRegionFlashBorder &border)
{
    const TEventsOff off(m_panelEventsEnabled);
    TRegionParamsPanel &panel = RegionParams();
    const bool single = border.Style() == 1;
    SetChecked(single ? panel.optFlashBorderOneColor : panel.optFlashBorderFlashColor, true);
    SetIndex(panel.cmbFlashBorderOneColor, single ? border.StyleIndex() : 0);
    SetIndex(panel.cmbFlashBorderFlashColor, single ? 0 : border.StyleIndex());
    SetChecked(panel.chkFlashBorderEnabled, border.Enabled());
    SetBorderControlsEnabled();
    SetIndex(panel.cmbFlashBorderSpeed, border.Speed() - 1);
    SetIndex(panel.cmbFlashBorderDirection, border.Direction());
    panel.ShowBorderDirectionTip();
}

void TMainForm::SetBorderControlsEnabled()
{
    TRegionParamsPanel &panel = RegionParams();
    const bool on = panel.chkFlashBorderEnabled->isChecked();
    panel.optFlashBorderOneColor->setEnabled(on);
    panel.optFlashBorderFlashColor->setEnabled(on);
    panel.cmbFlashBorderSpeed->setEnabled(on);
    panel.cmbFlashBorderDirection->setEnabled(on);
    panel.cmbFlashBorderOneColor->setEnabled(on && panel.optFlashBorderOneColor->isChecked());
    panel.cmbFlashBorderFlashColor->setEnabled(on && panel.optFlashBorderFlashColor->isChecked());
}

TRegionFlashBorder *TMainForm::SelectedBorder()
{
    QTreeWidgetItem *node = SelectedNode();
    if (TRegionInfo *region = RegionOfNode(node))
        return &region->GetFlashBorder();
    if (NodeLevel(node) == 2) {
        if (TProgramInfo *program = ProgramOfNode(node))
            return &program->FlashBorder();
    }
    return nullptr;
}

void TMainForm::WriteBaseValue(TRegionInfo &region, int tag, int value)
{
    TRegionBaseInfo &base = region.BaseInfo();
    TRegionParamsPanel &panel = RegionParams();
    switch (tag) {
    case TRegionParamsPanel::tagX:
        base.SetX(value);
        break;
    case TRegionParamsPanel::tagY:
        base.SetY(value);
        break;
    case TRegionParamsPanel::tagWidth:
        base.SetWidth(value);
        break;
    default:
        base.SetHeight(value);
        break;
    }
    // The model keeps the region inside its program; the panel shows what it kept.
    const TEventsOff off(m_panelEventsEnabled);
    SetSpin(panel.edtRegionX, region.GetX());
    SetSpin(panel.edtRegionY, region.GetY());
    SetSpin(panel.edtRegionWidth, region.GetWidth());
    SetSpin(panel.edtRegionHeight, region.GetHeight());
}

void TMainForm::OnRegionOptionChangeExecute(QObject *sender)
{
    QTreeWidgetItem *node = SelectedNode();
    if (!m_panelEventsEnabled || !node)
        return;
    TRegionParamsPanel &panel = RegionParams();
    const int tag = TRegionParamsPanel::TagOf(sender);
    TRegionInfo *region = RegionOfNode(node);
    const bool regionField = (tag >= 1 && tag <= 10) || tag == 18 || tag == 19;
    if (regionField) {
        if (!region)
            return;
        TRegionDisplayInfo &display = region->DisplayInfo();
        switch (tag) {
        case TRegionParamsPanel::tagName: {
            const QString name = panel.edtRegionName->text();
            if (name.isEmpty()) {
                panel.edtRegionName->setText(region->Name());
            } else {
                // A rename typed here is a rename like one in the tree: the node follows.
                m_document->Rename(ItemOfNode(node), name);
            }
            break;
        }
        case TRegionParamsPanel::tagX:
        case TRegionParamsPanel::tagY:
        case TRegionParamsPanel::tagWidth:
        case TRegionParamsPanel::tagHeight:
            WriteBaseValue(*region, tag, static_cast<TEasySpinEdit *>(sender)->Value());
            break;
        case TRegionParamsPanel::tagDisplayMode:
            display.SetModeIndex(panel.cmbDisplayMode->currentIndex());
            ShowContinuousChecks(*region);
            break;
        case TRegionParamsPanel::tagDisplayStyle:
            display.SetStyle(panel.cmbDisplayStyle->currentIndex());
            break;
        case TRegionParamsPanel::tagClearMode:
            display.SetClearMode(panel.cmbClearMode->currentIndex());
            break;
        case TRegionParamsPanel::tagSpeed:
            display.SetSpeed(panel.cmbSpeed->currentIndex() + 1);
            break;
        case TRegionParamsPanel::tagDisplayDelay:
            display.SetDelay(panel.edtDisplayDelay->Value());
            break;
        case TRegionParamsPanel::tagContinuousLeft:
            display.SetContinuousLeft(panel.chkContinuousLeft->isChecked());
            break;
        case TRegionParamsPanel::tagContinuousTop:
            display.SetContinuousUp(panel.chkContinuousTop->isChecked());
            break;
        default:
            break;
        }
        return;
    }
    if (TRegionFlashBorder *border = SelectedBorder())
        ApplyBorderChange(*border, tag);
    if (tag >= 11 && tag <= 15)
        SetBorderControlsEnabled();
}

void TMainForm::ApplyBorderChange(TRegionFlashBorder &border, int tag)
{
    TRegionParamsPanel &panel = RegionParams();
    if (tag >= 11 && tag <= 15) {
        if (panel.chkFlashBorderEnabled->isChecked()) {
            if (panel.optFlashBorderOneColor->isChecked()) {
                border.SetStyle(1);
                border.SetStyleIndex(panel.cmbFlashBorderOneColor->currentIndex());
            } else {
                border.SetStyle(2);
                border.SetStyleIndex(panel.cmbFlashBorderFlashColor->currentIndex());
            }
            border.SetEnabled(true);
        } else {
            border.SetEnabled(false);
        }
        // The program's regions live inside its border: lay the canvas out again now,
        // whether or not a canvas control reported the new look.
        m_monitorFrame->FlashBorderChanged(&border);
    } else if (tag == TRegionParamsPanel::tagBorderSpeed) {
        border.SetSpeed(panel.cmbFlashBorderSpeed->currentIndex() + 1);
    } else if (tag == TRegionParamsPanel::tagBorderDirection) {
        border.SetDirection(panel.cmbFlashBorderDirection->currentIndex());
        panel.ShowBorderDirectionTip();
    }
}

void TMainForm::ShowRegionBaseInfo(TRegionInfo &region)
{
    // A region the tree selects has made the panel; the check keeps a change reported
    // meanwhile from making it.
    if (!m_regionParams || RegionOfNode(SelectedNode()) != &region)
        return;
    TRegionParamsPanel &panel = *m_regionParams;
    const TEventsOff off(m_panelEventsEnabled);
    panel.edtRegionName->setText(region.Name());
    SetSpin(panel.edtRegionX, region.GetX());
    SetSpin(panel.edtRegionY, region.GetY());
    SetSpin(panel.edtRegionWidth, region.GetWidth());
    SetSpin(panel.edtRegionHeight, region.GetHeight());
}

void TMainForm::TextFrameChanged(QObject *sender)
{
    TRegionInfo *region = RegionOfNode(SelectedNode());
    if (!region)
        return;
    // A text region takes the editor's document: it marks the project changed when the
    // RTF differs and lays the text out again, which shows the new pages.
    auto *editor = qobject_cast<TEasyOleRichEdit *>(sender);
    if (editor && region->Kind() == TRegionKind::Text) {
        static_cast<TTextRegionInfo *>(region)->SetRtfFromEditor(editor->GetRTF(), editor->toPlainText());
        return;
    }
    region->UpdateContent();
}

void TMainForm::PictureFrameChanged(TRegionInfo *region)
{
    if (!region)
        return;
    TRegionParamsPanel &panel = RegionParams();
    const TEventsOff off(m_panelEventsEnabled);
    SetIndex(panel.cmbDisplayMode, region->DisplayInfo().GetModeIndex());
    SetIndex(panel.cmbSpeed, region->DisplayInfo().GetSpeed() - 1);
    SetSpin(panel.edtDisplayDelay, region->DisplayInfo().GetDelay());
    ShowContinuousChecks(*region);
}

void TMainForm::RegionPagesChanged(TRegionInfo &region)
{
    ShowRegionPages(&region);
    // The items changed (or were laid out again): the node says whether files are missing.
    MarkMissingFiles(region);
}

void TMainForm::ShowRegionPages(TRegionInfo *region)
{
    if (!region) {
        m_labelRegionPageInfos->clear();
        m_panelRegionPageInfos->setFixedWidth(0);
        return;
    }
    const QString text = FormFormat(QStringLiteral("Messages.RegionPagesInfo"), QStringLiteral("第%d页 / 共%d页"),
                                    {region->CurrentPage(), region->PageCount()});
    m_labelRegionPageInfos->setText(text);
    const int width = QFontMetrics(m_labelRegionPageInfos->font()).horizontalAdvance(text) + 4;
    m_panelRegionPageInfos->setFixedWidth(width);
    m_labelRegionPageInfos->setGeometry(0, 0, width, m_toolBarClient->iconSize().height() + 8);
}

void TMainForm::ToolButtonLastRegionPageClick()
{
    if (TRegionInfo *region = RegionOfNode(SelectedNode())) {
        region->SetCurrentPage(region->CurrentPage() - 1);
        ShowRegionPages(region);
    }
}

void TMainForm::ToolButtonNextRegionPageClick()
{
    if (TRegionInfo *region = RegionOfNode(SelectedNode())) {
        region->SetCurrentPage(region->CurrentPage() + 1);
        ShowRegionPages(region);
    }
}

void TMainForm::AlignSelectedRegion(void (TRegionInfo::*align)())
{
    if (TRegionInfo *region = RegionOfNode(SelectedNode()))
        (region->*align)();
}

void TMainForm::ToolButtonRegionLeftClick() { AlignSelectedRegion(&TRegionInfo::AlignLeft); }

void TMainForm::ToolButtonRegionRightClick() { AlignSelectedRegion(&TRegionInfo::AlignRight); }

void TMainForm::ToolButtonRegionTopClick() { AlignSelectedRegion(&TRegionInfo::AlignTop); }

void TMainForm::ToolButtonRegionBottomClick() { AlignSelectedRegion(&TRegionInfo::AlignBottom); }

void TMainForm::ToolButtonZoomInitClick()
{
    m_monitorFrame->SetZoom(1);
}

void TMainForm::ToolButtonZoomInClick()
{
    m_monitorFrame->SetZoom(m_monitorFrame->Zoom() - 1);
}

void TMainForm::ToolButtonZoomOutClick()
{
    m_monitorFrame->SetZoom(m_monitorFrame->Zoom() + 1);
}

void TMainForm::ActionPreviewExecute()
{
    if (!CurrentScreen())
        return;
    const auto caption = [this](const char *key, const char16_t *def) {
        return FormText(QLatin1String(key), QString::fromUtf16(def));
    };
    if (!CurrentScreen()->Previewing()) {
        SetEditingEnabled(false);
        CurrentScreen()->SetPreviewing(true);
        m_toolButtonPreview->setIcon(TBuiltInPictures::Icon(caption("ToolButtonPreview.Symbol1", u"停"), 0xB03030));
        m_toolButtonPreview->setText(caption("ToolButtonPreview.Caption1", u"停止"));
        m_toolButtonPreview->setToolTip(caption("ToolButtonPreview.Hint1", u"停止"));
    } else {
        SetEditingEnabled(true);
        CurrentScreen()->SetPreviewing(false);
        // The glyph of the language shown, as the tool bar draws it.
        m_toolButtonPreview->setIcon(
            TBuiltInPictures::Icon(m_toolButtonPreview->property("symbol").toString(), 0x2F6FB0));
        m_toolButtonPreview->setText(caption("ToolButtonPreview.Caption", u"预览"));
        m_toolButtonPreview->setToolTip(caption("ToolButtonPreview.Hint", u"预览"));
        UpdateRegionActions();
        CurrentScreen()->RefreshCurrentProgram();
    }
}

void TMainForm::SetEditingEnabled(bool enabled)
{
    m_editingEnabled = enabled;
    m_panelBottom->setEnabled(enabled);
    m_panelLeft->setEnabled(enabled);
    menuBar()->setEnabled(enabled);
    m_monitorFrame->PanelProgramMonitor()->setEnabled(enabled);
    for (QToolButton *button : m_canvasButtons)
        button->setEnabled(enabled);
    for (QToolButton *button : m_mainButtons) {
        if (button == m_toolButtonPreview)
            continue;
        const auto *action = qobject_cast<QAction *>(button->property("action").value<QObject *>());
        button->setEnabled(enabled && (!action || action->isEnabled()));
    }
}
