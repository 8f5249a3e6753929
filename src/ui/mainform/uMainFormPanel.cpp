// The canvas: the screen it shows, its tool bar (zoom, align, pages) and the preview switch.
#include "mainform/uMainForm.h"

#include "mainform/uProjectTree.h"
#include "mainform/uPropertyPanel.h"
#include "uBuiltInPictures.h"
#include "uColorFilter.h"
#include "uFrameMonitor.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>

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
    m_propertyPanel->SetColours(screen->MonitorInfo().ColorMode(), screen->MonitorInfo().ColorGrayed());
}

void TMainForm::ScrollBoxMonitorResize()
{
    // The scroll box centres the canvas while it is smaller than the box and scrolls it
    // from the left and top edges once it is larger.
    if (m_scrollBoxMonitor)
        m_scrollBoxMonitor->setAlignment(Qt::AlignCenter);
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

void TMainForm::TurnRegionPage(int step)
{
    if (TRegionInfo *region = SelectedItem().Region) {
        region->SetCurrentPage(region->CurrentPage() + step);
        ShowRegionPages(region);
    }
}

void TMainForm::AlignSelectedRegion(void (TRegionInfo::*align)())
{
    if (TRegionInfo *region = SelectedItem().Region)
        (region->*align)();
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
