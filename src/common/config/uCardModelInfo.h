#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// What a screen driven by one controller-card model, in one colour and grey variant, may
// hold. A default-constructed record is the all-zero record: every limit and permission 0,
// no storage, little-endian pixel words.
struct TCardModelInfo
{
    static constexpr int kRecordSize = 309;
    static constexpr int kNameUnits = 100;

    QString Name; // at most 100 UTF-16 code units
    int32_t MaxWidth = 0;
    int32_t MaxHeight = 0;
    int32_t MaxPixels = 0;
    int32_t ColorCount = 0; // 1 single, 2 double, 3 full colour
    int32_t GreyMode = 0;   // 0 none, 1 32 levels, 2 256 levels
    int64_t StorageKiB = 0;
    int32_t MaxPrograms = 0;
    int32_t MaxRegions = 0;
    bool AllowAnimatedBackground = false;
    bool AllowFlashText = false;
    int32_t MaxFlashText = 0;
    bool AllowPicture = false;
    int32_t MaxPicture = 0;
    bool AllowText = false;
    int32_t MaxText = 0;
    bool AllowWatch = false;
    int32_t MaxWatch = 0;
    bool AllowClock = false;
    int32_t MaxClock = 0;
    int32_t MaxTiming = 0;
    int32_t MaxTemperature = 0;
    bool AllowOverlap = false;
    bool BigEndianPixels = false;

    bool IsUsable() const { return MaxWidth > 0 && MaxHeight > 0 && MaxPixels > 0; }
    // Storage in bytes, the full product (negative storage counts as none).
    uint64_t StorageBytes() const;
    // The storage size a screen keeps: the product held at 0xFFFFFFFF instead of wrapping.
    uint32_t StorageSize() const;
    // Most regions of a region kind per program (0 text ... 6 temperature); 0 otherwise.
    int32_t MaxRegionsOfKind(int kind) const;

    // The 309-byte little-endian record of the table file (after unscrambling). Decoding
    // maps the stored grey levels 32 and 256 to the grey modes 1 and 2.
    static TCardModelInfo Decode(const unsigned char *record);
    void Encode(unsigned char *record) const;

    bool operator==(const TCardModelInfo &) const = default;
};

// The largest screen any model of a table drives: a bound for sizes read from outside
// (project files), so a damaged size never becomes a huge bitmap or build.
struct TScreenSizeLimit
{
    int32_t MaxWidth = 0;
    int32_t MaxHeight = 0;
    int64_t MaxPixels = 0;

    bool Allows(int64_t width, int64_t height) const
    {
        return width >= 0 && height >= 0 && width <= MaxWidth && height <= MaxHeight && width * height <= MaxPixels;
    }
};

// The card-model table, read once from "CardModels.dll" in the configuration folder. A
// missing or damaged file gives an empty table (the start-up then stops with its message);
// nothing raises. Read-only after construction, so lookups are safe from any thread.
class TCardModelInfoHandler
{
public:
    // Reads config/CardModels.dll of the home root, else the shipped one.
    TCardModelInfoHandler();
    explicit TCardModelInfoHandler(const QString &path);

    // The instance the main window made; null before and after.
    static TCardModelInfoHandler *Global();
    static void SetGlobal(TCardModelInfoHandler *handler);

    const QStringList &ModelNames() const { return m_modelNames; }
    const std::vector<TCardModelInfo> &Models() const { return m_models; }
    // Why the table is empty (for the log); empty when it loaded.
    QString LoadError() const { return m_loadError; }

    static QString GetCardModelName(const TCardModelInfo &record) { return record.Name; }
    // The record matching name (letter case ignored), colours and grey mode; else the first
    // of that name; else the all-zero record.
    void FindModel(const QString &name, int colours, int greyMode, TCardModelInfo &out) const;
    // The table's own spelling of a model name (letter case ignored); empty when the table
    // has no such model.
    QString KnownName(const QString &name) const;
    // The first record of that name; false and the output untouched when there is none.
    bool FindModelByName(const QString &name, TCardModelInfo &out) const;
    // Every record of that name (letter case ignored), one per colour and grey mode the
    // model has, in table order.
    std::vector<TCardModelInfo> RecordsOf(const QString &name) const;
    // Record index; false and the output untouched outside the table.
    bool GetModel(int index, TCardModelInfo &out) const;
    // The colour-mode names, cut to the model's largest colour count when that is above 0
    // and below their number; returns that count.
    int GetColorModes(const QString &name, QStringList &list) const;
    QString GetColorModeName(int index) const;
    // The largest width, height and pixel count of any record (each on its own); all 0
    // for an empty table.
    TScreenSizeLimit LargestScreen() const;

private:
    void LoadCardModels(const QString &path);

    QStringList m_modelNames;
    std::vector<TCardModelInfo> m_models;
    QString m_loadError;
};
