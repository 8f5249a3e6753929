#pragma once

#include "document/uProjectItem.h"
#include "regions/uItemFileLocator.h"

#include <QString>
#include <QStringList>

#include <vector>

// What an operation of the project document did, and what the window shows for it. The
// document never shows anything itself: the texts are in the user's language, ready for
// the window's message boxes.
struct TProjectOutcome
{
    // The operation did what it was asked: added, removed, moved, renamed, opened or saved.
    bool Done = false;
    // What it added (the new screen, program or region).
    TProjectItem Item;
    // The node the window selects afterwards; a null item leaves the selection alone. For
    // an addition it is the addition, selected when the window's action asks for that.
    TProjectItem Select;
    // One warning box each, in order: why nothing was done, or what went wrong on the way.
    QStringList Problems;
    // One information box each (there is nothing to save, say).
    QStringList Notes;
    // The items of a project just read whose files are missing, in project order.
    std::vector<TMissingItemFile> Missing;
    // A cluster card took the screen's new name: the window saves the project at once.
    bool SaveNow = false;
};
