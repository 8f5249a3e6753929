#pragma once

#include "led/uColorGrayed.h"
#include "uReadReport.h"
#include "config/uCardModelInfo.h"
#include "uCommunicationParameter.h"
#include "uControlCardInfo.h"
#include "uDisplayInfo.h"
#include "led/uLedRect.h"
#include "config/uScanSetInfo.h"
#include "uModelBase.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class Tdm;

// Year, month, day, week day (0 Sunday .. 6 Saturday), hour, minute, second.
struct TDateTimeParts
{
    int Year = 0;
    int Month = 0;
    int Day = 0;
    int WeekDay = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    bool operator==(const TDateTimeParts &) const = default;
};

TDateTimeParts DecodeDateTimeParts(const QDateTime &moment);

// A gamma value the screen dialog accepts: 1 to 4.
inline bool IsValidGammaValue(float value) { return value >= 1.0f && value <= 4.0f; }

// The parameters of one LED screen: name and card id, size, colour and grey mode, filter
// threshold, drive timing, gamma, scan set and the three status bytes of the drive export.
class TMonitorInfo : public DataBase
{
public:
    TMonitorInfo();
    ~TMonitorInfo() override;
    TMonitorInfo(const TMonitorInfo &) = delete;
    TMonitorInfo &operator=(const TMonitorInfo &) = delete;

    const QString &Name() const { return m_name; }
    const QString &DeviceId() const { return m_deviceId; }
    void SetDeviceId(const QString &id) { m_deviceId = id; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int ColorMode() const { return m_colorMode; }
    int ColorGrayed() const { return m_colorGrayed; }
    int Threshold() const { return m_threshold; }
    int DotFrequency() const { return m_dotFrequency; }
    bool UseAutoDotFrequency() const { return m_useAutoDotFrequency; }
    int LineBlanking() const { return m_lineBlanking; }
    bool UseAutoLineBlanking() const { return m_useAutoLineBlanking; }
    int InterlaceControl() const { return m_interlaceControl; }
    float GammaReviseValue() const { return m_gammaReviseValue; }
    bool UseAdvancedConfig() const { return m_useAdvancedConfig; }
    int TimingStatus() const { return m_timingStatus; }
    int BrightnessStatus() const { return m_brightnessStatus; }
    int OcStatus() const { return m_ocStatus; }
    int ScanSetIndex() const { return m_scanSetIndex; }
    // The copy of the scan set taken when the index was set.
    const TScanSetInfo &ScanSet() const { return m_scanSet; }
    TDisplayInfo &DisplayInfo() { return *m_displayInfo; }
    const TDisplayInfo &DisplayInfo() const { return *m_displayInfo; }
    TCommunicationParameter &CommunicationParameter() { return *m_communication; }
    const TCommunicationParameter &CommunicationParameter() const { return *m_communication; }
    TControlCardInfo &ControlCardInfo() { return *m_controlCard; }
    const TControlCardInfo &ControlCardInfo() const { return *m_controlCard; }
    // The parameters of the current transport kind; null for an unknown kind.
    ProtocolParameterInfo *GetProtocolParameter() { return m_communication->CurrentParameter(); }
    // The capabilities of the screen's card model in its colour and grey mode; a record
    // of zeros when the table does not know the model.
    TCardModelInfo GetCardModelRecord() const;
    // The record of the screen's card in Models (the all-zero record without a table).
    TCardModelInfo GetCardModelRecord(const TCardModelInfoHandler *models) const;
    QString GetColorModeName() const;
    bool UseDefaultAdvancedParams() const { return m_useDefaultAdvancedParams; }

    void SetName(const QString &name);
    void SetWidth(int value);
    void SetHeight(int value);
    void SetColorMode(int value);
    void SetColorGrayed(int value);
    void SetThreshold(int value);
    // The drive values the screen dialog edits (each marks the project).
    void SetDotFrequency(int value);
    void SetUseAutoDotFrequency(bool value);
    void SetLineBlanking(int value);
    void SetUseAutoLineBlanking(bool value);
    void SetInterlaceControl(int value);
    void SetGammaReviseValue(float value);
    void SetUseAdvancedConfig(bool value);
    void SetTimingStatus(int value);
    void SetBrightnessStatus(int value);
    void SetOcStatus(int value);
    // Index into the system configuration's scan sets (-1 none); an index outside a
    // non-empty list selects set 0.
    void SetScanSetIndex(int index);
    // The same against a given list of scan sets.
    void SetScanSetIndex(int index, const QList<TScanSetInfo> &scanSets);
    // Takes the set at index from a changed list, also when the index stays the same;
    // nothing happens (no change event) when index and set are what the screen holds.
    void RefreshScanSet(int index, const QList<TScanSetInfo> &scanSets);
    void SetUseDefaultAdvancedParams(bool value);
    void ResetAdvancedParams();

    // The largest screen a project may hold: what the card-model table's models drive,
    // or, without a table, a bound that keeps one bitmap of that size below 64 MB.
    static TScreenSizeLimit SizeLimit();
    static int AutoDotFrequency(int width);
    static int AutoLineBlanking(int width);
    int GetDotFrequency() const;
    int GetLineBlanking() const;
    TLedRect GetScreenRect() const { return TLedRect::Create(0, 0, m_width, m_height); }

    // Card-file conversions.
    int GetGreyLevelCount() const;
    void SetGreyLevelCount(int levels);
    static int GreyLevelsToCode(int levels);
    static int GreyCodeToLevels(int code);
    int GetCardColorMode() const { return m_colorMode + 1; }
    void SetCardColorMode(int value) { m_colorMode = value - 1; }

    // Copies every value through the setters (so with their events); the device id stays.
    void Assign(const TMonitorInfo &source);

    void SetOnChanged(TChangedHandler handler);
    void SetOnColorModeChanged(std::function<void(int)> handler) { m_onColorModeChanged = std::move(handler); }
    void SetOnSizeChanged(std::function<void(TMonitorInfo &)> handler) { m_onSizeChanged = std::move(handler); }

    void SaveToDb(const Tdm &db, int screenId) const;
    void LoadFromDb(const Tdm &db, int screenId, TReadReport &report);

private:
    template <typename T>
    void SetValue(T &field, const T &value)
    {
        StoreChanged(field, value, m_onChanged, this);
    }

    QString m_name;
    QString m_deviceId;
    int m_width = 1024;
    int m_height = 128;
    int m_colorMode = 0;
    int m_colorGrayed = COLORG_NONE;
    int m_threshold = 32;
    int m_dotFrequency;
    bool m_useAutoDotFrequency = true;
    int m_lineBlanking;
    bool m_useAutoLineBlanking = true;
    int m_interlaceControl = 0;
    float m_gammaReviseValue = 3.0f;
    bool m_useAdvancedConfig = false;
    int m_timingStatus = 0;
    int m_brightnessStatus = 0;
    int m_ocStatus = 0;
    int m_scanSetIndex = -1;
    TScanSetInfo m_scanSet;
    bool m_useDefaultAdvancedParams = false;
    std::unique_ptr<TDisplayInfo> m_displayInfo;
    std::unique_ptr<TCommunicationParameter> m_communication;
    std::unique_ptr<TControlCardInfo> m_controlCard;
    TChangedHandler m_onChanged;
    std::function<void(int)> m_onColorModeChanged;
    std::function<void(TMonitorInfo &)> m_onSizeChanged;
};
