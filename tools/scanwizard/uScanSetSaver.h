#pragma once

#include <QByteArray>
#include <QString>

// Saves the wizard's result as a user scan set: the pair name.SEF and name.SCF in the scan-
// set folder that the main program reads. Both files are written beside their targets and
// renamed into place; a failure on the way leaves the folder as it was, so there is never
// a half pair.
class TScanSetSaver
{
public:
    static constexpr int MaxNameBytes = 200;

    // Why a typed name cannot be a scan-set name (it must stay a plain file name inside
    // the folder); empty when it can. Chinese and other letters are welcome.
    static QString NameProblem(const QString &name);
    // "自动描点1", "自动描点2", ...: the first whose SEF file is not there yet.
    static QString DefaultName(const QString &folder);
    static bool Exists(const QString &folder, const QString &name);
    // False with the reason when the pair could not be put in place.
    static bool SavePair(const QString &folder, const QString &name, const QByteArray &sef,
                         const QByteArray &scf, QString *error = nullptr);
};
