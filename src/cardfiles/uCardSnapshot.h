#pragma once

#include "uCardContent.h"
#include "matrices/uRegionSubject.h"
#include "files/uDCFBinaryFile.h"
#include "files/uSCFBinaryFile.h"

#include <QList>

class TLedFactory;
class TMonitorInfo;
class TProgramInfo;
class TRegionInfo;
class TSystemConfigHandler;
struct TScanSetInfo;

// Takes what the card files need from the model, and puts back what a build or a card's
// reply gives, so that the files themselves depend on plain values only.
class TCardSnapshot
{
public:
    static TMatrixContext MatrixContextOf(const TMonitorInfo &screen);
    static TScfSource ScfSourceOf(const TMonitorInfo &screen, const QList<TScanSetInfo> &scanSets,
                                  const TSystemConfigHandler &config);
    static TDcfSource DcfSourceOf(const TMonitorInfo &screen);
    // The scan-parameter file to send with the screen: only for a user scan set whose file
    // exists; empty otherwise.
    static QString SefPathOf(const TMonitorInfo &screen, const TSystemConfigHandler &config);
    static TCardScreen ScreenOf(const TLedFactory &screen);

    // The card file names a build assigned, copied into the model.
    static void ApplyCardFileNames(const TCardScreen &built, TLedFactory &screen);
    // A checked read-back of the card's screen parameters, applied through the setters.
    static void ApplyScfReadBack(const TScfReadBack &values, TMonitorInfo &screen,
                                 const QList<TScanSetInfo> &scanSets);
};
