#pragma once

#include <QFrame>
#include <QPointer>

#include <functional>
#include <memory>
#include <unordered_map>

class ICanvasFactory;
class TLedFactory;
class TProgramInfo;
class TRegionFlashBorder;
class TRegionInfo;

// The editing canvas of the main window: a black panel of the screen's size times the
// zoom, centred on a silver frame 16 pixels larger, showing one program of one screen at a
// time with one of its regions selected. The canvas controls of a program and its regions
// are made the first time the program is shown and live until the model objects go.
class TFrameMonitor : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kMargin = 16;

    explicit TFrameMonitor(QWidget *parent);
    ~TFrameMonitor() override;

    QWidget *PanelProgramMonitor() const { return m_panel; }
    TLedFactory *ShownScreen() const { return m_screen; }
    int ProgramIndex() const { return m_programIndex; }
    int Zoom() const { return m_zoom; }

    // Refresh only: sizes the canvas to the shown screen again. Otherwise another screen
    // replaces the shown one, with the program (0 when negative) and region given; the
    // screen already shown keeps its program and selection.
    void ShowScreen(TLedFactory *screen, int programIndex, int regionIndex, bool refreshOnly);
    // Shows program p of the shown screen and selects its region max(r, 0).
    void ShowProgram(int programIndex, int regionIndex);
    // Shows no screen and no program.
    void ShowNothing();
    // Lets go of the shown screen, which is being freed, keeping the canvas frame's size
    // for the screen shown next (after ReleaseAllCanvases).
    void ForgetScreen();
    void SetZoom(int zoom);
    void SetScreenSize(int width, int height);
    void FlashBorderChanged(const TRegionFlashBorder *border);
    void FrameResize();

    // Canvas controls.
    void SetCanvasFactory(std::shared_ptr<ICanvasFactory> factory);
    // Makes the canvas controls of the program and its regions that are still missing.
    void EnsureCanvases(TProgramInfo &program);
    // Destroys the canvas controls of a region, of a program and its regions, or of every
    // program of a screen; the model objects may then be freed.
    void ReleaseCanvases(TRegionInfo &region);
    void ReleaseCanvases(TProgramInfo &program);
    void ReleaseCanvases(TLedFactory &screen);
    void ReleaseAllCanvases();
    QWidget *CanvasOf(const void *modelObject) const;

    // Raised first on every resize (the main window lays out its scroll box then).
    std::function<void()> OnResized;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TProgramInfo *ProgramAt(int index) const;
    void ResizeFrame();
    void HookBorder(TProgramInfo &program);

    QWidget *m_panel;
    TLedFactory *m_screen = nullptr;
    int m_programIndex = -1;
    int m_zoom = 1;
    // The program whose border changes reach FlashBorderChanged.
    TProgramInfo *m_hooked = nullptr;
    std::shared_ptr<ICanvasFactory> m_factory;
    std::unordered_map<const void *, QPointer<QWidget>> m_canvases;
};
