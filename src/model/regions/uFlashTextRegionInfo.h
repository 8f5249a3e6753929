#pragma once

#include "uReadReport.h"
#include "regions/uRegionFont.h"
#include "regions/uRegionInfo.h"

// The text effects a flash-text region can play (its display style). The last four have no
// effect class; projects may still hold them.
enum class DynamicTextEffectType : int {
    HeartBeat = 0,
    Waltz,
    Excursion,
    RadioWave,
    FlashBulb,
    Spring,
    RollOver,
    Domino,
    Shiver,
    Feature,
    Flash,
    Magnet,
};

// Region kind 4: a short text that a dynamic text effect (the display style) animates.
class TFlashTextRegionInfo : public TRegionInfo
{
public:
    TFlashTextRegionInfo(int height, int width, const TRegionBaseInfo *baseInfo = nullptr);

    const TRegionFont &Font() const { return m_font; }
    const QString &Text() const { return m_text; }

    // Always stores, marks the project and redraws.
    void SetFont(const TRegionFont &font);
    void SetText(const QString &text) { SetAndRefresh(m_text, text); }

    void SaveToDb(const Tdm &db, int regionParamsId) const override;
    void LoadFromDb(const Tdm &db, int regionParamsId, TReadReport &report) override;
    std::unique_ptr<TRegionInfo> CreateSibling() const override;

protected:
    void AdjustPreviewStart(TPreviewStart &start) const override { start.Animation = 1; }

private:
    TRegionFont m_font = TRegionFont::LanguageDefault();
    QString m_text;
};
