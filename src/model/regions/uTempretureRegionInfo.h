#pragma once

#include "uReadReport.h"
#include "regions/uRegionFont.h"
#include "regions/uTimerRegionInfo.h"

#include <array>

// Region kind 6: a temperature read-out. The card measures; the editor shows a sample of
// 20 degrees Celsius (68 Fahrenheit) plus the correction.
class TTempretureRegionInfo : public TRegionInfo
{
public:
    TTempretureRegionInfo(int height, int width, const TRegionBaseInfo *baseInfo = nullptr);

    const TRegionFont &Font() const { return m_font; }
    const QString &Text() const { return m_text; }
    bool EnabledText() const { return m_enabledText; }
    int Mode() const { return m_mode; }
    double Delt() const { return m_delt; }
    quint32 NumberColor() const { return m_numberColor; }
    quint32 UnitColor() const { return m_unitColor; }
    bool TwoLine() const { return m_twoLine; }
    const TColorLines &ColorLines() const { return m_colorLines; }

    void SetFont(const TRegionFont &font);
    void SetText(const QString &v) { SetAndRefresh(m_text, v); }
    void SetEnabledText(bool v) { SetAndRefresh(m_enabledText, v); }
    void SetMode(int v) { SetAndRefresh(m_mode, v); }
    void SetDelt(double v) { SetAndRefresh(m_delt, v); }
    void SetNumberColor(quint32 v) { SetAndRefresh(m_numberColor, v); }
    void SetUnitColor(quint32 v) { SetAndRefresh(m_unitColor, v); }
    void SetTwoLine(bool v) { SetAndRefresh(m_twoLine, v); }

    // "℃" for Celsius, "℉" for Fahrenheit, "度" otherwise.
    QString GetUnitText() const;
    // The sample value text and the unit text. It only reads the region: card builds call
    // it on their worker threads while the editor draws.
    std::array<QString, 2> GetValueTexts() const;
    // The preview text; Parts receives the value text and the unit text.
    QString GetDisplayText(std::array<QString, 2> *parts = nullptr) const;

    void UpdateContent() override;
    void RefreshImage() override;
    void SaveToDb(const Tdm &db, int regionParamsId) const override;
    void LoadFromDb(const Tdm &db, int regionParamsId, TReadReport &report) override;
    std::unique_ptr<TRegionInfo> CreateSibling() const override;

private:
    bool m_constructed = false;
    TRegionFont m_font = TRegionFont::LanguageDefault();
    QString m_text;
    bool m_enabledText = false;
    int m_mode = 0;
    double m_delt = 0.0;
    quint32 m_numberColor = 255;
    quint32 m_unitColor = 255;
    bool m_twoLine = false;
    mutable TColorLines m_colorLines;
};
