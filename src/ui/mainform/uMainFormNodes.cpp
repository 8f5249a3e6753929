// The canvas and the panels as views of the project document: canvases made and freed as
// the document announces its changes, the region clicked on the canvas selected in the tree.
#include "mainform/uMainForm.h"

#include "mainform/uProjectTree.h"
#include "mainform/uPropertyPanel.h"
#include "uFrameMonitor.h"

#include <QTreeWidget>

void TMainForm::FollowDocument()
{
    TProjectDocument *document = m_document.get();
    connect(document, &TProjectDocument::aboutToReplace, this, [this] { ReleaseProject(); });
    connect(document, &TProjectDocument::replaced, this, [this] {
        if (Screens().IsEmpty()) {
            m_monitorFrame->ShowNothing();
            m_propertyPanel->ShowItem({});
            ShowRegionPages(nullptr);
        }
    });
    connect(document, &TProjectDocument::fileNameChanged, this, [this] { UpdateCaption(); });
    connect(document, &TProjectDocument::regionActivated, this,
            [this](const TProjectItem &item, bool doubleClick) { RegionActivated(item, doubleClick); });
    connect(document, &TProjectDocument::propertyChanged, this,
            [this](const TProjectItem &item, TProjectProperty property) { ShowProperty(item, property); });
    FollowStructure();
}

void TMainForm::ShowProperty(const TProjectItem &item, TProjectProperty property)
{
    switch (property) {
    case TProjectProperty::Screen:
    case TProjectProperty::Card:
        if (item.Screen != CurrentScreen())
            break;
        // The add actions follow the card model; the canvas takes the size and colours.
        UpdateRegionActions();
        if (property == TProjectProperty::Screen)
            ShowScreen(item.Screen, m_monitorFrame->ProgramIndex(), 0, true);
        break;
    case TProjectProperty::Border:
        // The program's regions live inside its border: the canvas lays them out again.
        m_monitorFrame->FlashBorderChanged(item.Region ? &item.Region->GetFlashBorder() : &item.Program->FlashBorder());
        break;
    case TProjectProperty::Pages:
        ShowRegionPages(item.Region);
        break;
    case TProjectProperty::Geometry:
    case TProjectProperty::Display:
        break;
    }
}

void TMainForm::FollowStructure()
{
    TProjectDocument *document = m_document.get();
    connect(document, &TProjectDocument::screenAboutToBeRemoved, this, [this](TLedFactory *screen) {
        if (screen->Previewing())
            ActionPreviewExecute();
        m_monitorFrame->ReleaseCanvases(*screen);
        m_monitorFrame->ShowNothing();
    });
    connect(document, &TProjectDocument::programAboutToBeRemoved, this, [this](TLedFactory *screen, TProgramInfo *program) {
        if (m_monitorFrame->ShownScreen() == screen)
            m_monitorFrame->ShowProgram(-1, 0);
        m_monitorFrame->ReleaseCanvases(*program);
    });
    // The canvas shows programs by position: it forgets the shown one first.
    connect(document, &TProjectDocument::programAboutToBeMoved, this, [this](TLedFactory *screen) {
        if (m_monitorFrame->ShownScreen() == screen)
            m_monitorFrame->ShowProgram(-1, 0);
    });
    connect(document, &TProjectDocument::regionAdded, this, [this](TLedFactory *screen, TProgramInfo *program) {
        if (m_monitorFrame->ShownScreen() == screen && m_monitorFrame->ProgramIndex() == screen->Programs().IndexOf(program))
            m_monitorFrame->EnsureCanvases(*program);
    });
    connect(document, &TProjectDocument::regionAboutToBeRemoved, this,
            [this](TLedFactory *, TProgramInfo *, TRegionInfo *region) { m_monitorFrame->ReleaseCanvases(*region); });
}

void TMainForm::ReleaseProject()
{
    if (Locked())
        ActionPreviewExecute();
    m_monitorFrame->ReleaseAllCanvases();
    m_monitorFrame->ForgetScreen();
}
