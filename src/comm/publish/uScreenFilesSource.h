#pragma once

#include "uCardContent.h"
#include "uCardFileOptions.h"
#include "files/uDCFBinaryFile.h"
#include "files/uSCFBinaryFile.h"

#include <QByteArray>
#include <QString>

class TLedFactory;
class TSystemConfigHandler;

// What a job needs to build the card files of one screen, taken from the model on the
// interface thread before the job starts: the screen parameters, the scan set's file, the
// display settings and the content snapshot. The builds themselves run on the job's thread.
struct TScreenFilesSource
{
    QString Name;
    TScfSource Scf;
    // The screen's name is one of the GPRS cluster's cards.
    bool ClusterCard = false;
    // The screen refers to a user scan set (made by the scan-setup wizard).
    bool UserScanSet = false;
    // That set's scan-parameter file, when it exists.
    QString SefPath;
    TDcfSource Dcf;
    TCardScreen Content;

    static TScreenFilesSource Take(const TLedFactory &screen, const TSystemConfigHandler &config);

    QByteArray BuildScf(const TCardFileOptions &options) const;
    // Empty when the screen sends no scan-parameter file.
    QByteArray BuildSef(const TCardFileOptions &options) const;
    QByteArray BuildDcf(const TCardFileOptions &options) const;
};
