// The property panel, its option frames and the RTF editor, each made the first time it
// is needed: a start builds only what its first paint shows, and a part made later looks
// and behaves as it would had it been there from the start (language, lists, colours,
// place in the layout and in the tab order).
#include "mainform/uMainForm.h"

#include "frames/uFrameOptionClock.h"
#include "frames/uFrameOptionDynamicBackground.h"
#include "frames/uFrameOptionFlashText.h"
#include "frames/uFrameOptionPicture.h"
#include "frames/uFrameOptionProgram.h"
#include "frames/uFrameOptionTempreture.h"
#include "frames/uFrameOptionText.h"
#include "frames/uFrameOptionTiming.h"
#include "frames/uFrameOptionWatch.h"
#include "language/uFormTranslator.h"
#include "language/uLanguageHandler.h"
#include "rtfeditor/uDialogRtfEditor.h"
#include "mainform/uMonitorParamsPanel.h"
#include "mainform/uRegionParamsPanel.h"

#include <QBoxLayout>
#include <QList>

#include <algorithm>
#include <iterator>

namespace {

template <typename TFrame> TFrameOptionBase *MakeFrame(QWidget *host) { return new TFrame(host); }

// The frames of the region kinds other than pictures, by object name.
const struct
{
    const char *name;
    TFrameOptionBase *(*make)(QWidget *host);
} regionFrameKinds[] = {
    {"frmOptionText", &MakeFrame<TFrameOptionText>},
    {"frmOptionFlashText", &MakeFrame<TFrameOptionFlashText>},
    {"frmOptionClock", &MakeFrame<TFrameOptionClock>},
    {"frmOptionWatch", &MakeFrame<TFrameOptionWatch>},
    {"frmOptionTiming", &MakeFrame<TFrameOptionTiming>},
    {"frmOptionTempreture", &MakeFrame<TFrameOptionTempreture>},
};

// A widget made late joins the end of its window's tab order. Its tab stops move to where
// they would stand had it been made right after Before and the widgets in Before: Tab then
// leads through the window as it did when both were made together.
void PlaceInTabOrderAfter(QWidget *before, QWidget *made)
{
    QWidget *window = made->window();
    QWidget *anchor = nullptr;
    QWidget *lastStop = nullptr;
    QList<QWidget *> moved;
    for (QWidget *each = window->nextInFocusChain(); each != window; each = each->nextInFocusChain()) {
        const bool stop = (each->focusPolicy() & Qt::TabFocus) != 0;
        if (each == made || made->isAncestorOf(each)) {
            if (stop)
                moved.push_back(each);
            continue;
        }
        if (stop)
            lastStop = each;
        if (each == before || before->isAncestorOf(each))
            anchor = lastStop;
    }
    for (QWidget *stop : moved) {
        if (!anchor)
            return; // nothing precedes them: they may stay where they are
        QWidget::setTabOrder(anchor, stop);
        anchor = stop;
    }
}

} // namespace

TRegionParamsPanel &TMainForm::RegionParams()
{
    if (m_regionParams)
        return *m_regionParams;
    m_regionParams = new TRegionParamsPanel(m_panelBottom);
    m_regionParams->hide();
    m_panelBottom->layout()->addWidget(m_regionParams);
    PlaceInTabOrderAfter(m_monitorParams, m_regionParams);
    connect(m_regionParams, &TRegionParamsPanel::OptionChanged, this,
            [this](QObject *control) { Guarded([this, control]() { OnRegionOptionChangeExecute(control); }); });
    FillOptionLists();
    m_language->TranslateComponent(TFormTranslator::SectionOf(this), m_regionParams);
    return *m_regionParams;
}

TFrameOptionBase *TMainForm::OptionFrame(const QString &name)
{
    for (TFrameOptionBase *frame : m_regionFrames) {
        if (frame->objectName() == name)
            return frame;
    }
    if (name == QLatin1String("frmOptionPicture"))
        return &PictureFrame();
    if (name == QLatin1String("frmOptionProgram"))
        return &ProgramFrame();
    if (name == QLatin1String("frmOptionDynamicBackground"))
        return &DynamicBackgroundFrame();
    const auto kind = std::find_if(std::begin(regionFrameKinds), std::end(regionFrameKinds),
                                   [&](const auto &each) { return name == QLatin1String(each.name); });
    if (kind == std::end(regionFrameKinds))
        return nullptr;
    TFrameOptionBase *frame = AddRegionFrame(kind->make(RegionParams().PanelRegionInfo));
    if (frame->inherits("TFrameOptionText") || frame->inherits("TFrameOptionFlashText"))
        connect(frame, &TFrameOptionBase::Changed, this,
                [this](QObject *sender) { Guarded([this, sender]() { TextFrameChanged(sender); }); });
    return frame;
}

TFrameOptionBase *TMainForm::AddOptionFrame(TFrameOptionBase *frame)
{
    RegionParams().RegionInfoLayout->addWidget(frame);
    frame->hide();
    m_language->TranslateChildren(frame);
    return frame;
}

TFrameOptionBase *TMainForm::AddRegionFrame(TFrameOptionBase *frame)
{
    AddOptionFrame(frame);
    m_regionFrames.push_back(frame);
    if (m_frameColorMode >= 0)
        frame->SetColorMode(m_frameColorMode);
    // The picture frame keeps its own grey mode.
    if (m_frameColorGrayed >= 0 && frame != m_framePicture)
        frame->SetColorGrayed(m_frameColorGrayed);
    return frame;
}

TFrameOptionPicture &TMainForm::PictureFrame()
{
    if (m_framePicture)
        return *m_framePicture;
    RtfEditor(); // the frame takes the editor's saved items from its start
    m_framePicture = new TFrameOptionPicture(RegionParams().PanelRegionInfo);
    AddRegionFrame(m_framePicture);
    m_framePicture->SetFileDialogs(m_fileDialogs);
    connect(m_framePicture, &TFrameOptionBase::Changed, this, [this]() {
        Guarded([this]() { PictureFrameChanged(RegionOfNode(SelectedNode())); });
    });
    return *m_framePicture;
}

TFrameOptionBase &TMainForm::ProgramFrame()
{
    if (!m_frameProgram)
        m_frameProgram = AddOptionFrame(new TFrameOptionProgram(RegionParams().PanelRegionInfo));
    return *m_frameProgram;
}

TFrameOptionDynamicBackground &TMainForm::DynamicBackgroundFrame()
{
    if (m_frameDynamicBackground)
        return *m_frameDynamicBackground;
    TRegionParamsPanel &panel = RegionParams();
    m_frameDynamicBackground = new TFrameOptionDynamicBackground(panel.PanelDynamicBackground);
    panel.DynamicBackgroundLayout->addWidget(m_frameDynamicBackground);
    m_language->TranslateChildren(m_frameDynamicBackground);
    FillSpeedLists();
    m_frameDynamicBackground->show();
    m_frameDynamicBackground->ShowLight(false);
    return *m_frameDynamicBackground;
}

TDlgRtfEditor *TMainForm::RtfEditor()
{
    if (!m_rtfEditor) {
        m_rtfEditor = new TDlgRtfEditor(this);
        if (m_frameColorMode >= 0)
            m_rtfEditor->SetColorMode(m_frameColorMode);
        if (m_frameColorGrayed >= 0)
            m_rtfEditor->SetColorGrayed(m_frameColorGrayed);
    }
    return m_rtfEditor;
}
