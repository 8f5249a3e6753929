#pragma once

#include "uReadReport.h"

#include <QString>

#include <functional>

class TLedFactoryList;
class Tdm;

// Saves a whole project (the screen list) into a project file and opens one. A save writes
// a temporary file beside the target and moves it over the target only after everything
// was written and committed, so a failed save leaves the former file as it was. A failed
// open leaves the open project and its list untouched. A file name that is a symbolic link
// stands for the file it names: the save happens beside that file, and the link stays.
class TProjectHandler
{
public:
    static TProjectHandler &Instance();

    // Raises TModelError with "Comm.CreateDirFail" or "Comm.SaveProjectFail" text, and the
    // cause where one is known (a folder that cannot be written, a full disk). After a
    // save the database is open on the saved file.
    void Save(Tdm &db, const TLedFactoryList &screens, const QString &fileName) const;
    // A missing file changes nothing. Otherwise the list is replaced by the file's screens
    // (ascending ID), and the parts that could not be read are returned. Raises
    // TModelError with "Comm.OpenProjectFail" text, the list and database as they were.
    // Opening never writes into the file; it removes what a killed save of it left beside
    // it (its lock and drafts). A file whose report lists damage stays as it was until the
    // user saves over it; that save keeps the original beside it as "<name>.damaged.qdp".
    TReadReport Load(Tdm &db, TLedFactoryList &screens, const QString &fileName) const;

    // For tests: called with the draft's path when all is written, right before the draft
    // replaces the target.
    void SetBeforeReplace(std::function<void(const QString &draft)> hook) { m_beforeReplace = std::move(hook); }

private:
    TProjectHandler() = default;
    void ClearLeftovers(const QString &target) const;

    // Saving and opening let the interface breathe between screens; a second save or open
    // started meanwhile is refused instead of interleaving with the first.
    mutable bool m_busy = false;
    // The file last opened with damage, whose save keeps the original (absolute path).
    mutable QString m_damaged;
    std::function<void(const QString &)> m_beforeReplace;
};
