#pragma once

#include "document/uProjectDocument.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class IFileDialogs;
class QWidget;
class TDlgRtfEditor;
class TFrameOptionBase;
class TFrameOptionDynamicBackground;
class TFrameOptionPicture;
class TLanguageHandler;
class TMonitorParamsPanel;
class TProjectTree;
class TRegionFlashBorder;
class TRegionParamsPanel;

// The property panel of the selected item, below the canvas: the screen information for a
// screen, the region panel with its option frames for a program or region. It shows what
// the tree selects, shows again what the document says has changed, and writes the user's
// edits through the document. The region panel, the option frames and the RTF editor are
// made the first time they are needed, in the language and colours chosen by then.
class TPropertyPanel : public QObject
{
    Q_OBJECT
public:
    // Host is the bottom panel the panels stand in, ScreenPanel the screen information in
    // it (made with the window, for its place in the tab order); Owner is the window, which
    // owns the RTF editor and is the owner of warnings. All outlive the panel.
    TPropertyPanel(QWidget &host, TMonitorParamsPanel &screenPanel, QWidget &owner, TProjectDocument &document,
                   TProjectTree &tree, TLanguageHandler &language);
    ~TPropertyPanel() override;

    TMonitorParamsPanel &MonitorParams() const { return *m_monitorParams; }
    // None until a program or region node first needs it.
    TRegionParamsPanel *RegionParamsPanel() const { return m_regionParams; }
    // The panel, made the first time: as the panel made with the window would be now.
    TRegionParamsPanel &RegionParams();
    bool EventsEnabled() const { return m_eventsEnabled; }
    void SetFileDialogs(std::shared_ptr<IFileDialogs> dialogs);

    // The option frames by object name; null for a name no frame has.
    TFrameOptionBase *OptionFrame(const QString &name);
    // The option frame of a region of Kind.
    TFrameOptionBase *KindFrame(TRegionKind kind);
    TFrameOptionPicture &PictureFrame();
    TFrameOptionBase &ProgramFrame();
    TFrameOptionDynamicBackground &DynamicBackgroundFrame();
    // The reason the dynamic background cannot be added (empty when it can), for the frame
    // made now or later.
    void SetBackgroundUnavailable(const QString &reason);
    // The process-wide RTF editor, shown modally for the picture frame.
    TDlgRtfEditor *RtfEditor();
    // A picture region about to be added starts with a new RTF item when it is shown.
    void ExpectNewPictureRegion(bool expected) { m_newPictureRegionPending = expected; }

    // Shows the panel of Item: the screen information for a screen or nothing, the region
    // panel for a program or region.
    void ShowItem(const TProjectItem &item);
    void ShowScreenInfo();
    // The colours of the shown screen, for the frames and the RTF editor, made or not.
    void SetColours(int colorMode, int colorGrayed);
    // After a language switch: the texts the panel composes itself.
    void Retranslate();

private:
    void ShowPanels(TRegionInfo *region);
    void ShowProgram(TProgramInfo &program);
    void ShowRegionOptions(bool visible, TRegionInfo *region);
    void ShowFlashBorder(const TRegionFlashBorder &border);
    void ShowRegionBaseInfo(TRegionInfo &region);
    void ShowContinuousChecks(TRegionInfo &region);
    void ShowDisplayInfo(TRegionInfo &region);
    void ShowProperty(const TProjectItem &item, TProjectProperty property);
    void SetBorderControlsEnabled();
    void OptionChanged(QObject *sender);
    void RegionOptionChanged(const TProjectItem &item, int tag, QObject *sender);
    void BorderOptionChanged(const TProjectItem &item, int tag);
    void TextFrameChanged(QObject *sender);
    void Guarded(const std::function<void()> &work);

    // Frames.
    void FillOptionLists();
    void FillSpeedLists();
    TFrameOptionBase *AddOptionFrame(TFrameOptionBase *frame);
    TFrameOptionBase *AddRegionFrame(TFrameOptionBase *frame);

    QWidget &m_host;
    QWidget &m_owner;
    TProjectDocument &m_document;
    TProjectTree &m_tree;
    TLanguageHandler &m_language;
    std::shared_ptr<IFileDialogs> m_fileDialogs;

    TMonitorParamsPanel *m_monitorParams = nullptr;
    TRegionParamsPanel *m_regionParams = nullptr;
    bool m_eventsEnabled = true;
    bool m_newPictureRegionPending = false;
    // The region frames made so far.
    std::vector<TFrameOptionBase *> m_regionFrames;
    // The colours of the shown screen, for frames made after it was shown (-1: none yet).
    int m_colorMode = -1;
    int m_colorGrayed = -1;
    QString m_backgroundUnavailable;
    TFrameOptionBase *m_frameProgram = nullptr;
    TFrameOptionDynamicBackground *m_frameDynamicBackground = nullptr;
    TFrameOptionPicture *m_framePicture = nullptr;
    QPointer<TDlgRtfEditor> m_rtfEditor;
};
