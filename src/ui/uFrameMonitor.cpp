/*
 * Shows one program of a screen at a time on a black panel centred in a grey frame, with the panel
 * sized as the screen's size times the zoom. ShowScreen chooses the screen and ShowProgram
 * switches the visible program, creating its missing canvases through the factory. The current
 * program is kept as an index, -1 for none, and looked up again at each use. Canvases are kept in
 * a map by the address of their model object, so they must be released before that object is
 * destroyed, or a new object at the same address would find the old entry.
 */
#include "uFrameMonitor.h"

#include "uCanvasFactory.h"
#include "uLedFactory.h"

#include <QResizeEvent>

#include <cmath>

namespace {

// Rounded towards minus infinity, also when the panel is larger than the frame.
int FloorHalf(int value)
{
    // For -3 this gives -2, where integer division would give -1.
    return static_cast<int>(std::floor(value / 2.0));
}

} // namespace

TFrameMonitor::TFrameMonitor(QWidget *parent) : QFrame(parent), m_panel(new QWidget(this))
{
    setObjectName(QStringLiteral("MonitorFrame"));
    setAutoFillBackground(true);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    m_panel->setObjectName(QStringLiteral("PanelProgramMonitor"));
    m_panel->setAutoFillBackground(true);
    QPalette black = m_panel->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_panel->setPalette(black);
    resize(528, 287);
    m_panel->setGeometry(0, 0, 0, 0);
}

TFrameMonitor::~TFrameMonitor()
{
    // The hooked border's callback captures this frame, so it has to be withdrawn before the frame
    // is gone.
    ReleaseAllCanvases();
}

TProgramInfo *TFrameMonitor::ProgramAt(int index) const
{
    // Index -1 and indexes past the end give null, so callers pass m_programIndex without testing
    // it first.
    if (!m_screen || index < 0 || index >= m_screen->Programs().Count())
        return nullptr;
    return m_screen->Programs()[index];
}

void TFrameMonitor::ShowScreen(TLedFactory *screen, int programIndex, int regionIndex, bool refreshOnly)
{
    // A refresh ignores the other arguments and applies the current screen's size again.
    if (refreshOnly) {
        if (!m_screen)
            return;
        SetScreenSize(m_screen->MonitorInfo().Width(), m_screen->MonitorInfo().Height());
        FrameResize();
        if (TProgramInfo *program = ProgramAt(m_programIndex))
            program->SetScreenSize(m_screen->MonitorInfo().Width(), m_screen->MonitorInfo().Height());
        return;
    }
    // For the screen already in view the program and region indexes are not looked at; ShowProgram
    // is the way to change program within a screen.
    if (screen == m_screen)
        return;
    if (m_screen)
        m_screen->Programs().SetVisible(false);
    m_screen = screen;
    // Reset before ShowProgram, which skips an unchanged index: going from program 0 of one screen
    // to program 0 of another would otherwise show nothing.
    m_programIndex = -1;
    if (!m_screen) {
        SetScreenSize(0, 0);
        return;
    }
    // Programs of a screen stay hidden until they are shown one at a time.
    m_screen->Programs().SetVisible(false);
    ShowProgram(programIndex < 0 ? 0 : programIndex, regionIndex);
    SetScreenSize(m_screen->MonitorInfo().Width(), m_screen->MonitorInfo().Height());
}

void TFrameMonitor::ShowNothing()
{
    if (m_screen)
        m_screen->Programs().SetVisible(false);
    // Cleared before the panel shrinks, so that SetScreenSize finds no program and does not give
    // the hidden one a size of 0 by 0.
    m_screen = nullptr;
    m_programIndex = -1;
    SetScreenSize(0, 0);
}

void TFrameMonitor::ForgetScreen()
{
    // Unlike ShowNothing, this leaves the programs' visibility, the canvases and the panel size
    // alone. The hooked program is still used here, so it must exist at this point.
    if (m_hooked) {
        m_hooked->FlashBorder().SetOnImageChanged(nullptr);
        m_hooked = nullptr;
    }
    m_screen = nullptr;
    m_programIndex = -1;
}

void TFrameMonitor::ShowProgram(int programIndex, int regionIndex)
{
    if (!m_screen)
        return;
    // When the program is already current, regionIndex has no effect; only the hook and the
    // screen's current index are renewed.
    if (programIndex != m_programIndex) {
        if (TProgramInfo *old = ProgramAt(m_programIndex))
            old->SetVisible(false);
        if (TProgramInfo *program = ProgramAt(programIndex)) {
            // A program shown again takes the zoom and size of the screen in view.
            program->SetZoom(m_zoom);
            program->SetScreenSize(m_screen->MonitorInfo().Width(), m_screen->MonitorInfo().Height());
            // Shown before its canvases are made: a region shown without a canvas is laid
            // out but drawn only when its canvas comes, rather than drawn for the new canvas
            // and again for being shown.
            program->SetVisible(true);
            EnsureCanvases(*program);
            m_programIndex = programIndex;
            program->Regions().SelectOnly(qMax(regionIndex, 0));
        } else {
            m_programIndex = -1;
        }
    }
    if (TProgramInfo *program = ProgramAt(m_programIndex))
        HookBorder(*program);
    m_screen->SetCurrentProgramIndex(m_programIndex);
}

void TFrameMonitor::HookBorder(TProgramInfo &program)
{
    // One program at most reports its border changes here, so the previous one is unhooked before
    // the next is hooked.
    if (m_hooked == &program)
        return;
    if (m_hooked)
        m_hooked->FlashBorder().SetOnImageChanged(nullptr);
    m_hooked = &program;
    program.FlashBorder().SetOnImageChanged([this](const void *sender) {
        FlashBorderChanged(static_cast<const TRegionFlashBorder *>(sender));
    });
}

void TFrameMonitor::SetScreenSize(int width, int height)
{
    // Negative sizes count as 0. A 64 by 32 screen at zoom 3 gives a panel of 192 by 96, while the
    // program below receives the unzoomed size.
    m_panel->resize(qMax(0, width) * m_zoom, qMax(0, height) * m_zoom);
    if (TProgramInfo *program = ProgramAt(m_programIndex))
        program->SetScreenSize(width, height);
    ResizeFrame();
}

void TFrameMonitor::ResizeFrame()
{
    resize(m_panel->width() + kMargin, m_panel->height() + kMargin);
    // A hidden frame hears of its new size only when shown: centre the panel now.
    FrameResize();
}

void TFrameMonitor::FlashBorderChanged(const TRegionFlashBorder *border)
{
    TProgramInfo *program = ProgramAt(m_programIndex);
    // The hook can outlast the showing, for instance after ShowNothing, so a change in a border
    // other than the current program's is ignored.
    if (!program || &program->FlashBorder() != border)
        return;
    SetScreenSize(m_screen->MonitorInfo().Width(), m_screen->MonitorInfo().Height());
    FrameResize();
}

void TFrameMonitor::SetZoom(int zoom)
{
    if (zoom == m_zoom || zoom < 1 || zoom > 4)
        return;
    // The old zoom is divided out before the new one is stored: a panel 128 wide at zoom 2 is 64
    // pixels of screen and becomes 192 at zoom 3. Storing m_zoom first would spoil the division.
    m_panel->resize(zoom * (m_panel->width() / m_zoom), zoom * (m_panel->height() / m_zoom));
    m_zoom = zoom;
    if (TProgramInfo *program = ProgramAt(m_programIndex))
        program->SetZoom(zoom);
    ResizeFrame();
}

void TFrameMonitor::FrameResize()
{
    // Called before the panel is centred, so a size the callback changes is already counted in the
    // move.
    if (OnResized)
        OnResized();
    m_panel->move(FloorHalf(width() - m_panel->width()), FloorHalf(height() - m_panel->height()));
}

void TFrameMonitor::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    FrameResize();
}

void TFrameMonitor::SetCanvasFactory(std::shared_ptr<ICanvasFactory> factory)
{
    m_factory = std::move(factory);
    // Only the program in view gets its canvases at once; others get theirs when ShowProgram
    // reaches them. Canvases that already exist are kept, even if another factory made them.
    if (TProgramInfo *program = ProgramAt(m_programIndex))
        EnsureCanvases(*program);
}

void TFrameMonitor::EnsureCanvases(TProgramInfo &program)
{
    if (!m_factory)
        return;
    QPointer<QWidget> &programCanvas = m_canvases[&program];
    // A new map entry starts as a null pointer, and a QPointer turns null when its widget is
    // destroyed elsewhere, so this one test covers both a canvas never made and one that is gone.
    if (!programCanvas)
        programCanvas = m_factory->CreateProgramCanvas(program, m_panel);
    // Region canvases need the program's canvas as parent, so without it none are made.
    if (!programCanvas)
        return;
    for (const auto &region : program.Regions().Items()) {
        QPointer<QWidget> &canvas = m_canvases[region.get()];
        if (!canvas)
            canvas = m_factory->CreateRegionCanvas(*region, programCanvas);
    }
}

void TFrameMonitor::ReleaseCanvases(TRegionInfo &region)
{
    const auto found = m_canvases.find(&region);
    if (found == m_canvases.end())
        return;
    delete found->second.data();
    m_canvases.erase(found);
}

void TFrameMonitor::ReleaseCanvases(TProgramInfo &program)
{
    for (const auto &region : program.Regions().Items())
        ReleaseCanvases(*region);
    // Done before the lookup, because a program without a canvas returns early below and would
    // keep its callback.
    if (m_hooked == &program) {
        program.FlashBorder().SetOnImageChanged(nullptr);
        m_hooked = nullptr;
    }
    const auto found = m_canvases.find(&program);
    if (found == m_canvases.end())
        return;
    delete found->second.data();
    m_canvases.erase(found);
}

void TFrameMonitor::ReleaseCanvases(TLedFactory &screen)
{
    for (const auto &program : screen.Programs().Items())
        ReleaseCanvases(*program);
    // ShowNothing still hides the screen's programs, so the screen must be alive during this call.
    if (m_screen == &screen)
        ShowNothing();
}

void TFrameMonitor::ReleaseAllCanvases()
{
    if (m_hooked) {
        m_hooked->FlashBorder().SetOnImageChanged(nullptr);
        m_hooked = nullptr;
    }
    // Region canvases first: they are children of their program's canvas.
    for (auto &[object, canvas] : m_canvases) {
        Q_UNUSED(object);
        // A canvas whose parent is not the panel belongs to a region. Deleting it nulls its
        // QPointer, so the second pass meets a null there, and deleting null does nothing.
        if (canvas && canvas->parentWidget() != m_panel)
            delete canvas.data();
    }
    for (auto &[object, canvas] : m_canvases) {
        Q_UNUSED(object);
        delete canvas.data();
    }
    m_canvases.clear();
}

QWidget *TFrameMonitor::CanvasOf(const void *modelObject) const
{
    // Null stands for an object without an entry and also for a canvas already destroyed. The
    // address serves only as a key and is not dereferenced.
    const auto found = m_canvases.find(modelObject);
    return found == m_canvases.end() ? nullptr : found->second.data();
}
