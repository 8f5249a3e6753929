// The option frames of the property panel and the RTF editor, each made the first time it
// is needed: a start builds only what its first paint shows, and a frame made later looks
// as it would had it been there from the start (language, colours, speed list).
#include "uMainForm.h"

#include "frames/uFrameOptionClock.h"
#include "frames/uFrameOptionDynamicBackground.h"
#include "frames/uFrameOptionFlashText.h"
#include "frames/uFrameOptionPicture.h"
#include "frames/uFrameOptionProgram.h"
#include "frames/uFrameOptionTempreture.h"
#include "frames/uFrameOptionText.h"
#include "frames/uFrameOptionTiming.h"
#include "frames/uFrameOptionWatch.h"
#include "language/uLanguageHandler.h"
#include "rtfeditor/uDialogRtfEditor.h"
#include "uRegionParamsPanel.h"

#include <QBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// Gives the constructors of different frame classes one common function type, so that the table
// below can hold them as plain pointers.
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

} // namespace

// Looks first among the region frames already made, then makes the one asked for. The search goes
// by object name, so a frame must carry the same object name as its table row; otherwise a new one
// would be made at each call. An unknown name gives null.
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
    TFrameOptionBase *frame = AddRegionFrame(kind->make(m_regionParams->PanelRegionInfo));
    // Connected once per frame, since a later call finds the frame in the loop above and returns
    // before this. The picture frame's signal is connected in PictureFrame instead.
    if (frame->inherits("TFrameOptionText") || frame->inherits("TFrameOptionFlashText"))
        connect(frame, &TFrameOptionBase::Changed, this,
                [this](QObject *sender) { Guarded([this, sender]() { TextFrameChanged(sender); }); });
    return frame;
}

TFrameOptionBase *TMainForm::AddOptionFrame(TFrameOptionBase *frame)
{
    m_regionParams->RegionInfoLayout->addWidget(frame);
    frame->hide();
    m_language->TranslateChildren(frame);
    return frame;
}

// Besides placing the frame, puts it in the list OptionFrame searches and gives it the current
// colour modes. A negative mode is not passed on, while 0 is a mode like the others.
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
    // The member is set before AddRegionFrame runs, because that method compares the frame with it
    // to leave out the grey mode.
    m_framePicture = new TFrameOptionPicture(m_regionParams->PanelRegionInfo);
    AddRegionFrame(m_framePicture);
    m_framePicture->SetFileDialogs(m_fileDialogs);
    // The region is looked up when the signal comes, so the change goes to the region selected at
    // that moment.
    connect(m_framePicture, &TFrameOptionBase::Changed, this, [this]() {
        Guarded([this]() { PictureFrameChanged(RegionOfNode(SelectedNode())); });
    });
    return *m_framePicture;
}

// Goes through AddOptionFrame alone, so the frame is neither in the region list nor given colour
// modes.
TFrameOptionBase &TMainForm::ProgramFrame()
{
    if (!m_frameProgram)
        m_frameProgram = AddOptionFrame(new TFrameOptionProgram(m_regionParams->PanelRegionInfo));
    return *m_frameProgram;
}

TFrameOptionDynamicBackground &TMainForm::DynamicBackgroundFrame()
{
    if (m_frameDynamicBackground)
        return *m_frameDynamicBackground;
    // This frame has its own panel and layout and is shown at once, so it bypasses AddOptionFrame,
    // which would put it in the region panel's layout and hide it.
    m_frameDynamicBackground = new TFrameOptionDynamicBackground(m_regionParams->PanelDynamicBackground);
    m_regionParams->DynamicBackgroundLayout->addWidget(m_frameDynamicBackground);
    m_language->TranslateChildren(m_frameDynamicBackground);
    FillSpeedLists();
    m_frameDynamicBackground->show();
    m_frameDynamicBackground->ShowLight(false);
    return *m_frameDynamicBackground;
}

TDlgRtfEditor *TMainForm::RtfEditor()
{
    // Colour modes set before the editor existed are caught up here, with the same test for
    // negative values as in AddRegionFrame.
    if (!m_rtfEditor) {
        m_rtfEditor = new TDlgRtfEditor(this);
        if (m_frameColorMode >= 0)
            m_rtfEditor->SetColorMode(m_frameColorMode);
        if (m_frameColorGrayed >= 0)
            m_rtfEditor->SetColorGrayed(m_frameColorGrayed);
    }
    return m_rtfEditor;
}
