#pragma once

#include "uReadReport.h"

#include <QString>

class TLedFactoryList;
class Tdm;

// Saves a whole project (the screen list) into a project file and opens one. A save writes
// a temporary file beside the target and moves it over the target only after everything
// was written and committed, so a failed save leaves the former file as it was. A failed
// open leaves the open project and its list untouched.
class TProjectHandler
{
public:
    static TProjectHandler &Instance();

    // Raises TModelError with "Comm.CreateDirFail" or "Comm.SaveProjectFail" text. After a
    // save the database is open on the saved file.
    void Save(Tdm &db, const TLedFactoryList &screens, const QString &fileName) const;
    // A missing file changes nothing. Otherwise the list is replaced by the file's screens
    // (ascending ID), and the parts that could not be read are returned. Raises
    // TModelError with "Comm.OpenProjectFail" text, the list and database as they were.
    TReadReport Load(Tdm &db, TLedFactoryList &screens, const QString &fileName) const;

private:
    TProjectHandler() = default;

    // Saving and opening let the interface breathe between screens; a second save or open
    // started meanwhile is refused instead of interleaving with the first.
    mutable bool m_busy = false;
};
