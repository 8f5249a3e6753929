#pragma once

#include "matrices/uMatrixBase.h"

#include <functional>
#include <memory>

class DynamicEffect;

// What the dynamic text and background builders share: the effect's card lists taken
// into the result, every element image converted into card words (in image order, the
// order of the image records), and the effect kept alive with the result.
class DynamicEffectMatrix : public MatrixBase
{
protected:
    // Runs Make (which creates the effect and builds its lists) and turns any error of the
    // effect into a card-file error: the effect's own text, or for a value that does not
    // fit its record field, that text with the name of the region or program.
    static std::shared_ptr<DynamicEffect> BuildEffect(const QString &name,
                                                      const std::function<std::unique_ptr<DynamicEffect>()> &make);
    void TakeEffect(DynamicBinaryMatrixInfo &info, std::shared_ptr<DynamicEffect> effect, int planeCount) const;
};
