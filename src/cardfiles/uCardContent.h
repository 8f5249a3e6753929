#pragma once

#include "matrices/uMatrixContext.h"
#include "matrices/uMatrixSubject.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// A snapshot of one screen's content as the content container compiles it: taken from
// the model on the interface thread, compiled on a worker. The card file names the
// writers assign are written back into it for the caller to copy to the model.

struct TCardRegion
{
    QString Name;
    int Kind = 0;         // 0 text .. 6 temperature
    bool IsEmpty = false; // marked empty by the editor: no region file
    // What the region's builder renders; the builder of the kind knows its type.
    std::shared_ptr<const IMatrixSubject> Subject;
    QString CardFileName; // assigned by the program file
};

class TCardProgram : public IMatrixSubject
{
public:
    QString Name;
    int PlayMode = 0;                // 0 content length, 1 fixed length, other timed
    std::uint32_t HeartInterval = 0; // seconds, fixed length
    QDateTime StartDateTime;
    QDateTime EndDateTime;
    std::uint8_t PlayWeekDays = 0x7F; // bit 0 Sunday .. bit 6 Saturday
    TBorderSource FlashBorder;
    bool EnabledDynamicBackground = false;
    // What the background builder renders, when the program has an animated background.
    std::shared_ptr<const IMatrixSubject> Background;
    std::vector<TCardRegion> Regions;
    QString CardFileName;           // assigned by the program list
    QString BackgroundCardFileName; // assigned by the program list

    QString SubjectName() const override { return Name; }
};

// The screen's values (its name, size and colour mode read here) and what its builds need.
struct TCardScreen : TScreenValues
{
    TMatrixContext Context;
    std::vector<TCardProgram> Programs;
    QString CardFileName; // "ALL.ccf" once built

    int PlaneCount() const { return ColorMode + 1; }
    TLedRect Area() const { return TLedRect::Create(0, 0, Width, Height); }
};
