#pragma once

#include "config/uCardModelInfo.h"
#include "document/uProjectTexts.h"

#include <QStringList>

class TCardModelInfoHandler;
class TLedFactory;
class TProgramInfo;

// The card model's limits on what a screen receives: programs per screen, regions per
// program, regions of each kind per program. Each check answers the refusal texts the
// window shows (empty when the addition fits), against the card-model record of the screen
// that receives it. Checks made one after another stop at the first refusal: the user has
// always been told one reason.
class TProjectLimits
{
public:
    TProjectLimits(const TProjectTexts &texts, const TCardModelInfoHandler *models) : m_texts(texts), m_models(models) {}

    QStringList Programs(const TLedFactory &screen, int count) const;
    QStringList Regions(const TLedFactory &screen, const TProgramInfo &program, int count) const;
    // A kind outside 0 to 6 always fits.
    QStringList RegionsOfKind(const TLedFactory &screen, const TProgramInfo &program, int kind, int count) const;

    // One region of Kind into Program: the region count, then the kind.
    QStringList NewRegion(const TLedFactory &screen, const TProgramInfo &program, int kind) const;
    // A copy of Source into Screen: one more program, then Source's regions against an
    // empty program of the screen, in count and then kind by kind.
    QStringList PastedProgram(const TLedFactory &screen, const TProgramInfo &source) const;

private:
    TCardModelInfo RecordOf(const TLedFactory &screen) const;

    TProjectTexts m_texts;
    const TCardModelInfoHandler *m_models;
};
