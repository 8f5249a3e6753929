// The property panel, its option frames and the RTF editor, each made the first time it
// is needed: a start builds only what its first paint shows, and a part made later looks
// and behaves as it would had it been there from the start (language, lists, colours,
// place in the layout and in the tab order).
#include "mainform/uPropertyPanel.h"

#include "mainform/uProjectTree.h"

#include "controls/uFlashBorderComboBox.h"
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
#include <QComboBox>
#include <QList>

#include <algorithm>
#include <iterator>

namespace {

// Gives the constructors one common signature, so the table below can hold them as plain function
// pointers. The host becomes the Qt parent and so owns the frame.
template <typename TFrame> TFrameOptionBase *MakeFrame(QWidget *host) { return new TFrame(host); }

// The frames of the region kinds other than pictures: the kind each serves, its object name
// and how it is made.
const struct
{
    TRegionKind kind;
    // Must equal the object name the made frame carries: OptionFrame finds a frame made earlier by
    // that name, and on a mismatch it would make another one on each call.
    const char *name;
    TFrameOptionBase *(*make)(QWidget *host);
} regionFrameKinds[] = {
    {TRegionKind::Text, "frmOptionText", &MakeFrame<TFrameOptionText>},
    {TRegionKind::FlashText, "frmOptionFlashText", &MakeFrame<TFrameOptionFlashText>},
    {TRegionKind::Clock, "frmOptionClock", &MakeFrame<TFrameOptionClock>},
    {TRegionKind::Watch, "frmOptionWatch", &MakeFrame<TFrameOptionWatch>},
    {TRegionKind::Timing, "frmOptionTiming", &MakeFrame<TFrameOptionTiming>},
    {TRegionKind::Tempreture, "frmOptionTempreture", &MakeFrame<TFrameOptionTempreture>},
};

// A widget made late joins the end of its window's tab order. Its tab stops move to where
// they would stand had it been made right after Before and the widgets in Before: Tab then
// leads through the window as it did when both were made together.
void PlaceInTabOrderAfter(QWidget *before, QWidget *made)
{
    // Made must already stand in the window of Before. Otherwise the walk never meets Before, no
    // anchor is found and the order is left alone.
    QWidget *window = made->window();
    QWidget *anchor = nullptr;
    QWidget *lastStop = nullptr;
    // The stops are gathered first and moved afterwards, because setTabOrder relinks the very
    // chain this loop walks.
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
        // Ends as the last tab stop met up to the end of Before. With the chain A, B1, B2, C, M1,
        // M2, where B1 and B2 lie in Before and M1 and M2 in Made, the anchor is B2 and the result
        // is A, B1, B2, M1, M2, C. If Before has no stop of its own, the stop ahead of it serves.
        if (each == before || before->isAncestorOf(each))
            anchor = lastStop;
    }
    for (QWidget *stop : moved) {
        if (!anchor)
            return; // nothing precedes them: they may stay where they are
        QWidget::setTabOrder(anchor, stop);
        // The next stop goes behind this one, which keeps the inner order of Made.
        anchor = stop;
    }
}

// Speed n stands at index n - 1: index 0 is "1" with the fastest note, index 19 is "20" with the
// slowest note.
QStringList SpeedItems(const QString &fastest, const QString &slowest)
{
    QStringList items;
    for (int speed = 1; speed <= 20; ++speed)
        items << QString::number(speed);
    items.first() += fastest;
    items.last() += slowest;
    return items;
}

} // namespace

TRegionParamsPanel &TPropertyPanel::RegionParams()
{
    // Set before the lists are filled below, since FillOptionLists and FillSpeedLists work on this
    // pointer and must not find it null.
    if (m_regionParams)
        return *m_regionParams;
    m_regionParams = new TRegionParamsPanel(&m_host);
    m_regionParams->hide();
    m_host.layout()->addWidget(m_regionParams);
    PlaceInTabOrderAfter(m_monitorParams, m_regionParams);
    // Connected before the lists are filled without harm: the panel's combo boxes report only a
    // user's choice, so setting an index there raises no OptionChanged.
    connect(m_regionParams, &TRegionParamsPanel::OptionChanged, this,
            [this](QObject *control) { Guarded([this, control]() { OptionChanged(control); }); });
    FillOptionLists();
    m_language.TranslateComponent(TFormTranslator::SectionOf(&m_owner), m_regionParams);
    return *m_regionParams;
}

TFrameOptionBase *TPropertyPanel::OptionFrame(const QString &name)
{
    // Holds the frames added through AddRegionFrame, the picture frame included. The program and
    // dynamic background frames are not in it and are kept by their own members.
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
    // Compares class names through the meta-object, so a renamed class must be renamed here too,
    // or its edits no longer reach TextFrameChanged.
    if (frame->inherits("TFrameOptionText") || frame->inherits("TFrameOptionFlashText"))
        connect(frame, &TFrameOptionBase::Changed, this,
                [this](QObject *sender) { Guarded([this, sender]() { TextFrameChanged(sender); }); });
    return frame;
}

TFrameOptionBase *TPropertyPanel::KindFrame(TRegionKind kind)
{
    // A kind without a row in the table gets the picture frame, so the result is not null as long
    // as the table's names are found by OptionFrame.
    const auto each = std::find_if(std::begin(regionFrameKinds), std::end(regionFrameKinds),
                                   [kind](const auto &frame) { return frame.kind == kind; });
    return each == std::end(regionFrameKinds) ? &PictureFrame() : OptionFrame(QLatin1String(each->name));
}

TFrameOptionBase *TPropertyPanel::AddOptionFrame(TFrameOptionBase *frame)
{
    RegionParams().RegionInfoLayout->addWidget(frame);
    // Hidden explicitly after joining the layout, because Qt shows a widget added to a visible
    // parent later on unless it was hidden by a call.
    frame->hide();
    m_language.TranslateChildren(frame);
    return frame;
}

// Adds what the region frames share beyond AddOptionFrame: a place in m_regionFrames, through
// which SetColours reaches them, and the colours of a screen shown before the frame was made. At
// -1 no screen has set colours yet and the frame keeps its own.
TFrameOptionBase *TPropertyPanel::AddRegionFrame(TFrameOptionBase *frame)
{
    AddOptionFrame(frame);
    m_regionFrames.push_back(frame);
    if (m_colorMode >= 0)
        frame->SetColorMode(m_colorMode);
    // The picture frame keeps its own grey mode.
    if (m_colorGrayed >= 0 && frame != m_framePicture)
        frame->SetColorGrayed(m_colorGrayed);
    return frame;
}

TFrameOptionPicture &TPropertyPanel::PictureFrame()
{
    if (m_framePicture)
        return *m_framePicture;
    RtfEditor(); // the frame takes the editor's saved items from its start
    // Assigned before AddRegionFrame, which compares with this member to leave the grey mode of
    // the picture frame alone.
    m_framePicture = new TFrameOptionPicture(RegionParams().PanelRegionInfo);
    AddRegionFrame(m_framePicture);
    m_framePicture->SetFileDialogs(m_fileDialogs);
    connect(m_framePicture, &TFrameOptionBase::Changed, this, [this]() {
        Guarded([this]() {
            // Null when the selection is not a region; there is then no display information to
            // refresh.
            if (TRegionInfo *region = m_tree.SelectedItem().Region)
                ShowDisplayInfo(*region);
        });
    });
    return *m_framePicture;
}

TFrameOptionBase &TPropertyPanel::ProgramFrame()
{
    // Added with AddOptionFrame alone, so this frame receives no colours, neither here nor from
    // SetColours.
    if (!m_frameProgram)
        m_frameProgram = AddOptionFrame(new TFrameOptionProgram(RegionParams().PanelRegionInfo));
    return *m_frameProgram;
}

TFrameOptionDynamicBackground &TPropertyPanel::DynamicBackgroundFrame()
{
    if (m_frameDynamicBackground)
        return *m_frameDynamicBackground;
    TRegionParamsPanel &panel = RegionParams();
    m_frameDynamicBackground = new TFrameOptionDynamicBackground(panel.PanelDynamicBackground);
    panel.DynamicBackgroundLayout->addWidget(m_frameDynamicBackground);
    m_language.TranslateChildren(m_frameDynamicBackground);
    // Needs the member set above, as it fills only lists that exist. It also refills the two speed
    // lists of the region panel, which keep their choice.
    FillSpeedLists();
    m_frameDynamicBackground->show();
    m_frameDynamicBackground->ShowLight(false);
    // Hands over a reason that may have been set before the frame existed; an empty one means the
    // background can be added.
    m_frameDynamicBackground->SetUnavailableReason(m_backgroundUnavailable);
    return *m_frameDynamicBackground;
}

TDlgRtfEditor *TPropertyPanel::RtfEditor()
{
    // The QPointer turns null when the owner window destroys the editor, so a deleted dialog is
    // not returned.
    if (!m_rtfEditor) {
        m_rtfEditor = new TDlgRtfEditor(&m_owner);
        if (m_colorMode >= 0)
            m_rtfEditor->SetColorMode(m_colorMode);
        if (m_colorGrayed >= 0)
            m_rtfEditor->SetColorGrayed(m_colorGrayed);
    }
    return m_rtfEditor;
}

void TPropertyPanel::SetFileDialogs(std::shared_ptr<IFileDialogs> dialogs)
{
    m_fileDialogs = std::move(dialogs);
    if (m_framePicture)
        m_framePicture->SetFileDialogs(m_fileDialogs);
}

void TPropertyPanel::SetBackgroundUnavailable(const QString &reason)
{
    m_backgroundUnavailable = reason;
    if (m_frameDynamicBackground)
        m_frameDynamicBackground->SetUnavailableReason(reason);
}

void TPropertyPanel::SetColours(int colorMode, int colorGrayed)
{
    // Kept even when no frame or editor exists yet: AddRegionFrame and RtfEditor read them for
    // parts made later.
    m_colorMode = colorMode;
    m_colorGrayed = colorGrayed;
    for (TFrameOptionBase *frame : m_regionFrames) {
        frame->SetColorMode(colorMode);
        // The picture frame keeps its own grey mode.
        if (frame != m_framePicture)
            frame->SetColorGrayed(colorGrayed);
    }
    if (m_rtfEditor) {
        m_rtfEditor->SetColorMode(colorMode);
        m_rtfEditor->SetColorGrayed(colorGrayed);
    }
}

void TPropertyPanel::FillSpeedLists()
{
    const QString fastest =
        m_document.Texts().Form(QStringLiteral("Messages.MaxSpeedNote"), QStringLiteral("(最快)"));
    const QString slowest =
        m_document.Texts().Form(QStringLiteral("Messages.MinSpeedNote"), QStringLiteral("(最慢)"));
    for (QComboBox *speed : {m_regionParams ? m_regionParams->cmbFlashBorderSpeed : nullptr,
                             m_regionParams ? m_regionParams->cmbSpeed : nullptr,
                             m_frameDynamicBackground ? m_frameDynamicBackground->cmbDynamicBackgroundSpeed : nullptr}) {
        if (!speed)
            continue; // filled when its panel or frame is made
        // Clearing and refilling changes the current index, which must not look like a change of
        // speed to listeners.
        const QSignalBlocker block(speed);
        const int chosen = speed->currentIndex();
        speed->clear();
        speed->addItems(SpeedItems(fastest, slowest));
        // clear() drops the index, so the old one is put back. A list that was empty had -1 and
        // starts at index 4, the item "5".
        speed->setCurrentIndex(chosen < 0 ? 4 : chosen);
    }
}

void TPropertyPanel::FillOptionLists()
{
    m_regionParams->cmbFlashBorderOneColor->SetBorderFamily(1);
    m_regionParams->cmbFlashBorderOneColor->setCurrentIndex(0);
    m_regionParams->cmbFlashBorderFlashColor->SetBorderFamily(2);
    m_regionParams->cmbFlashBorderFlashColor->setCurrentIndex(0);
    FillSpeedLists();
    // Index 2 is the third entry of DisplayModeItems, 从左到右移入; the panel's constructor has already
    // filled this list.
    m_regionParams->cmbDisplayMode->setCurrentIndex(2);
}
