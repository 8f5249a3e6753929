// Rows of the model objects; filled in once the project database layer is in place.
#include "uFlashTextRegionInfo.h"
#include "uLedFactory.h"
#include "uPictureRegionInfo.h"
#include "uTempretureRegionInfo.h"
#include "uTextRegionInfo.h"
#include "uTimerRegionInfo.h"

// The bodies from here to TTempretureRegionInfo are empty: saving writes no row, and loading
// leaves the object's values as they were without telling the caller.
void TTextRegionInfo::SaveToDb(Tdm &, int) const {}
void TTextRegionInfo::LoadFromDb(Tdm &, int) {}
void TPictureRegionInfo::SaveToDb(Tdm &, int) const {}
void TPictureRegionInfo::LoadFromDb(Tdm &, int) {}
void TClockRegionInfo::SaveToDb(Tdm &, int) const {}
void TClockRegionInfo::LoadFromDb(Tdm &, int) {}
void TWatchRegionInfo::SaveToDb(Tdm &, int) const {}
void TWatchRegionInfo::LoadFromDb(Tdm &, int) {}
void TTimingRegionInfo::SaveToDb(Tdm &, int) const {}
void TTimingRegionInfo::LoadFromDb(Tdm &, int) {}
void TFlashTextRegionInfo::SaveToDb(Tdm &, int) const {}
void TFlashTextRegionInfo::LoadFromDb(Tdm &, int) {}
void TTempretureRegionInfo::SaveToDb(Tdm &, int) const {}
void TTempretureRegionInfo::LoadFromDb(Tdm &, int) {}
// CreateSibling is virtual, so the concrete class is chosen by its override even when Clone is
// called through the base. The caller owns the result.
std::unique_ptr<TRegionInfo> TRegionInfo::Clone() const { return CreateSibling(); }
std::unique_ptr<TRegionInfo> TPictureRegionInfo::Clone() const { return CreateSibling(); }
