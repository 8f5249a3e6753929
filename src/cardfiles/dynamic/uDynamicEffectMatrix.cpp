/*
 * Holds the two steps that dynamic builders run one after the other: building an effect with its
 * errors translated, then filling a result from it. Both work on one shared effect, which ends up
 * owned by the result.
 */
#include "dynamic/uDynamicEffectMatrix.h"

#include "effects/uDynamicEffect.h"
#include "uCardFileError.h"
#include "card/uDataStruct.h"
#include "uTextException.h"
#include "uCardFileTexts.h"

std::shared_ptr<DynamicEffect> DynamicEffectMatrix::BuildEffect(
    const QString &name, const std::function<std::unique_ptr<DynamicEffect>()> &make)
{
    try {
        return make();
    } catch (const RecordFieldException &e) {
        throw ECardFileError(CardFileTexts::EffectDoesNotFit.Text({name, e.Text()}));
    } catch (const TTextException &e) {
        throw ECardFileError(e.Text());
    }
}

void DynamicEffectMatrix::TakeEffect(DynamicBinaryMatrixInfo &info, std::shared_ptr<DynamicEffect> effect,
                                     int planeCount) const
{
    // Starts from an empty list, so image i of the effect is always word list i here.
    info.ElementWords.clear();
    info.ElementWords.reserve(effect->ElementImages().size());
    for (const TLedBitmap &image : effect->ElementImages())
        info.ElementWords.push_back(BitmapToWords(image, Context().Services.BackgroundColor, planeCount));
    info.Elements = effect->Elements();
    info.Icons = effect->Icons();
    info.Loci = effect->Loci();
    info.FrameCount = effect->FrameCount();
    // Has to stay last: the move empties the pointer that the lines above read from.
    info.Effect = std::move(effect);
}
