/*
 * Keeps the settings of one LED screen and tells listeners about changes. Width, height and colour
 * mode call a handler of their own before the general change handler, which the three owned
 * parameter objects share. Dot frequency and line blanking each have a stored value and one
 * derived from the width, and a flag decides which of them the Get functions return. The scan set
 * is held as an index plus a copy, so an edited list reaches the screen only when a set is taken
 * again.
 */
#include "uMonitorInfo.h"

#include "config/uSystemConfigHandler.h"

TDateTimeParts DecodeDateTimeParts(const QDateTime &moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    // Qt counts Monday as 1 and Sunday as 7; the remainder turns 7 into 0 and leaves 1 to 6 alone.
    return {d.year(), d.month(), d.day(), d.dayOfWeek() % 7, t.hour(), t.minute(), t.second()};
}

// The 1024 repeats the default of m_width, so a new screen starts with dot frequency 1 and line
// blanking 20. Change them together.
TMonitorInfo::TMonitorInfo()
    : m_dotFrequency(AutoDotFrequency(1024)), m_lineBlanking(AutoLineBlanking(1024)),
      m_displayInfo(std::make_unique<TDisplayInfo>()), m_communication(std::make_unique<TCommunicationParameter>()),
      m_controlCard(std::make_unique<TControlCardInfo>())
{
}

TMonitorInfo::~TMonitorInfo() = default;

void TMonitorInfo::SetName(const QString &name)
{
    // The event is raised even for an equal name, and the handler runs while Name() still returns
    // the old one.
    RaiseChanged(m_onChanged, this);
    m_name = name;
}

void TMonitorInfo::SetWidth(int value)
{
    if (value == m_width)
        return;
    m_width = value;
    // The new width is already stored, so the size handler sees the new size. It runs before the
    // general change event.
    if (m_onSizeChanged)
        m_onSizeChanged(*this);
    RaiseChanged(m_onChanged, this);
}

void TMonitorInfo::SetHeight(int value)
{
    if (value == m_height)
        return;
    m_height = value;
    if (m_onSizeChanged)
        m_onSizeChanged(*this);
    RaiseChanged(m_onChanged, this);
}

void TMonitorInfo::SetColorMode(int value)
{
    if (value != m_colorMode) {
        m_colorMode = value;
        if (m_onColorModeChanged)
            m_onColorModeChanged(value);
    }
    // Raised even when the mode stayed the same; only the colour mode handler above depends on a
    // real difference. SetColorGrayed also raises it on every call.
    RaiseChanged(m_onChanged, this);
}

void TMonitorInfo::SetColorGrayed(int value)
{
    m_colorGrayed = value;
    RaiseChanged(m_onChanged, this);
}

// This setter and those below go through StoreChanged, so storing an equal value raises nothing.
void TMonitorInfo::SetThreshold(int value) { SetValue(m_threshold, value); }
void TMonitorInfo::SetDotFrequency(int value) { SetValue(m_dotFrequency, value); }
void TMonitorInfo::SetUseAutoDotFrequency(bool value) { SetValue(m_useAutoDotFrequency, value); }
void TMonitorInfo::SetLineBlanking(int value) { SetValue(m_lineBlanking, value); }
void TMonitorInfo::SetUseAutoLineBlanking(bool value) { SetValue(m_useAutoLineBlanking, value); }
void TMonitorInfo::SetInterlaceControl(int value) { SetValue(m_interlaceControl, value); }
void TMonitorInfo::SetGammaReviseValue(float value) { SetValue(m_gammaReviseValue, value); }
void TMonitorInfo::SetUseAdvancedConfig(bool value) { SetValue(m_useAdvancedConfig, value); }
void TMonitorInfo::SetTimingStatus(int value) { SetValue(m_timingStatus, value); }
void TMonitorInfo::SetBrightnessStatus(int value) { SetValue(m_brightnessStatus, value); }
void TMonitorInfo::SetOcStatus(int value) { SetValue(m_ocStatus, value); }

void TMonitorInfo::SetScanSetIndex(int index)
{
    if (index == m_scanSetIndex)
        return;
    const TSystemConfigHandler *config = TSystemConfigHandler::Global();
    // Without a global configuration the list is empty: the index and the copy then stay as they
    // are, but the change event still comes.
    SetScanSetIndex(index, config ? config->ScanSets() : QList<TScanSetInfo>());
}

void TMonitorInfo::SetScanSetIndex(int index, const QList<TScanSetInfo> &scanSets)
{
    if (index == m_scanSetIndex)
        return;
    // With three sets, index 2 takes set 2, while 7 or -1 falls back to set 0. An empty list
    // changes neither index nor copy.
    if (index >= 0 && index < scanSets.size()) {
        m_scanSetIndex = index;
        m_scanSet = scanSets[index];
    } else if (!scanSets.isEmpty()) {
        m_scanSetIndex = 0;
        m_scanSet = scanSets[0];
    }
    RaiseChanged(m_onChanged, this);
}

void TMonitorInfo::RefreshScanSet(int index, const QList<TScanSetInfo> &scanSets)
{
    // An index outside the list gets the fallback of SetScanSetIndex, including its early return
    // when the index is already held.
    if (index < 0 || index >= scanSets.size()) {
        SetScanSetIndex(index, scanSets);
        return;
    }
    // The contents are compared too, because the set behind an unchanged index may have been
    // edited.
    if (index == m_scanSetIndex && scanSets[index] == m_scanSet)
        return;
    m_scanSetIndex = index;
    m_scanSet = scanSets[index];
    RaiseChanged(m_onChanged, this);
}

TCardModelInfo TMonitorInfo::GetCardModelRecord() const
{
    return GetCardModelRecord(TCardModelInfoHandler::Global());
}

TCardModelInfo TMonitorInfo::GetCardModelRecord(const TCardModelInfoHandler *models) const
{
    TCardModelInfo record;
    // The table is asked with the card's numbering, one above the stored mode: mode 0 looks up 1.
    // Without a table the record keeps its defaults.
    if (models)
        models->FindModel(m_controlCard->Model(), m_colorMode + 1, m_colorGrayed, record);
    return record;
}

TScreenSizeLimit TMonitorInfo::SizeLimit()
{
    if (const TCardModelInfoHandler *models = TCardModelInfoHandler::Global()) {
        const TScreenSizeLimit limit = models->LargestScreen();
        // A table that yields no pixel count is treated like a missing table, otherwise no screen
        // would fit.
        if (limit.MaxPixels > 0)
            return limit;
    }
    // The pixel bound is 16,777,216, so both sides cannot reach 8192 together: a screen 8192 wide
    // may be 2048 high.
    return TScreenSizeLimit{8192, 8192, std::int64_t{16} * 1024 * 1024};
}

QString TMonitorInfo::GetColorModeName() const
{
    const TCardModelInfoHandler *models = TCardModelInfoHandler::Global();
    return models ? models->GetColorModeName(m_colorMode) : QString();
}

void TMonitorInfo::SetUseDefaultAdvancedParams(bool value)
{
    // Turning the flag on overwrites the current values at once; turning it off does not bring the
    // earlier ones back.
    m_useDefaultAdvancedParams = value;
    if (value)
        ResetAdvancedParams();
}

void TMonitorInfo::ResetAdvancedParams()
{
    // The screen's own fields are assigned directly, not through the setters, so these four lines
    // raise no change event.
    m_dotFrequency = AutoDotFrequency(m_width);
    m_lineBlanking = AutoLineBlanking(m_width);
    m_threshold = 32;
    m_interlaceControl = 0;
    m_communication->SetDelay(TCommunicationParameter::kDefaultDelay);
    m_communication->SetFrameLength(TCommunicationParameter::kDefaultFrameLength);
}

int TMonitorInfo::AutoDotFrequency(int width)
{
    // The bounds are inclusive: 1024 gives 1, 1025 gives 2, 4096 gives 6 and 4097 gives 7.
    if (width <= 1024)
        return 1;
    if (width <= 2048)
        return 2;
    if (width <= 3072)
        return 4;
    if (width <= 4096)
        return 6;
    return 7;
}

int TMonitorInfo::AutoLineBlanking(int width)
{
    // Fewer steps than the dot frequency: 1024 gives 20, 1025 to 3072 give 80, and wider screens
    // 100.
    if (width <= 1024)
        return 20;
    if (width <= 3072)
        return 80;
    return 100;
}

int TMonitorInfo::GetDotFrequency() const
{
    // The value in effect, whereas DotFrequency() returns the stored one. At width 2048 the
    // automatic value is 2, whatever is stored.
    return m_useAutoDotFrequency ? AutoDotFrequency(m_width) : m_dotFrequency;
}

int TMonitorInfo::GetLineBlanking() const
{
    return m_useAutoLineBlanking ? AutoLineBlanking(m_width) : m_lineBlanking;
}

int TMonitorInfo::GetGreyLevelCount() const
{
    switch (m_colorGrayed) {
    case COLORG_32:
        return 32;
    case COLORG_256:
        return 256;
    default:
        return 0;
    }
}

void TMonitorInfo::SetGreyLevelCount(int levels)
{
    // Any other count, such as 64, is ignored and the current grey mode stays.
    if (levels == 0)
        SetColorGrayed(COLORG_NONE);
    else if (levels == 32)
        SetColorGrayed(COLORG_32);
    else if (levels == 256)
        SetColorGrayed(COLORG_256);
}

int TMonitorInfo::GreyLevelsToCode(int levels)
{
    // Each code is the power of two of its count: 2^5 = 32 and 2^8 = 256. Other counts become 0,
    // which GreyCodeToLevels reads back as 0 levels.
    return levels == 32    ? 5
           : levels == 256 ? 8
                           : 0;
}

int TMonitorInfo::GreyCodeToLevels(int code)
{
    return code == 5   ? 32
           : code == 8 ? 256
                       : 0;
}

void TMonitorInfo::Assign(const TMonitorInfo &source)
{
    SetName(source.m_name);
    SetWidth(source.m_width);
    SetHeight(source.m_height);
    SetColorMode(source.m_colorMode);
    SetColorGrayed(source.m_colorGrayed);
    SetThreshold(source.m_threshold);
    // From here to m_ocStatus the values are stored directly, without an event for each; the calls
    // above go through the setters and may raise several.
    m_dotFrequency = source.m_dotFrequency;
    m_lineBlanking = source.m_lineBlanking;
    // A manual drive value must survive a copy, so its flag travels with it.
    m_useAutoDotFrequency = source.m_useAutoDotFrequency;
    m_useAutoLineBlanking = source.m_useAutoLineBlanking;
    m_interlaceControl = source.m_interlaceControl;
    m_gammaReviseValue = source.m_gammaReviseValue;
    m_useAdvancedConfig = source.m_useAdvancedConfig;
    m_timingStatus = source.m_timingStatus;
    m_brightnessStatus = source.m_brightnessStatus;
    m_ocStatus = source.m_ocStatus;
    m_displayInfo->Assign(*source.m_displayInfo);
    // Looks the set up by index in the system configuration; the source's own copy is not taken
    // over.
    SetScanSetIndex(source.m_scanSetIndex);
    m_communication->Assign(*source.m_communication);
    m_controlCard->Assign(*source.m_controlCard);
}

void TMonitorInfo::SetOnChanged(TChangedHandler handler)
{
    m_onChanged = handler;
    m_displayInfo->SetOnChanged(handler);
    m_communication->SetOnChanged(handler);
    // The handler is moved only in this last use, since the lines above still need to copy it.
    m_controlCard->SetOnChanged(std::move(handler));
}
