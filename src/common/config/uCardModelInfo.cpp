/*
 * Translates card-model records between their fixed byte layout and fields, and answers questions
 * about the loaded table. The handler reads the table in its constructor, keeps all decoded
 * records in file order and builds a separate list of distinct usable names. A name may have
 * several records that differ in colour count and grey mode, so lookups take the first match in
 * file order and ignore case. A failed load is logged and kept as an error text, and the lookups
 * then find nothing.
 */
#include "config/uCardModelInfo.h"

#include "config/uAppPaths.h"
#include "config/uCardModelFile.h"
#include "language/uLanguageHandler.h"
#include "uLogHandler.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <limits>

namespace {

// Holds only an address: the handler set here must stay alive for as long as others may reach it
// through Global.
std::atomic<TCardModelInfoHandler *> globalHandler{nullptr};

// Field offsets of the stored record.
enum : int {
    // Offsets count from the start of the record. Bytes between the listed fields are ignored on
    // reading and written as 0.
    kName = 0,
    kMaxWidth = 200,
    kMaxHeight = 204,
    kMaxPixels = 208,
    kColorCount = 212,
    kGreyMode = 220,
    kStorageKiB = 228,
    kMaxPrograms = 236,
    kMaxRegions = 240,
    kAllowAnimatedBackground = 252,
    kAllowFlashText = 255,
    kMaxFlashText = 256,
    kAllowPicture = 260,
    kMaxPicture = 261,
    kAllowText = 265,
    kMaxText = 266,
    kAllowWatch = 270,
    kMaxWatch = 271,
    kAllowClock = 275,
    kMaxClock = 276,
    kMaxTiming = 281,
    kMaxTemperature = 287,
    kAllowOverlap = 296,
    kBigEndianPixels = 301,
};

// Reads byte by byte, because many fields sit at odd offsets, such as the Int32 at 261, and so
// that the result does not depend on the machine's byte order.
uint64_t GetLE(const unsigned char *p, int width)
{
    uint64_t v = 0;
    for (int i = 0; i < width; ++i)
        v |= uint64_t(p[i]) << (8 * i);
    return v;
}

void PutLE(unsigned char *p, int width, uint64_t v)
{
    for (int i = 0; i < width; ++i)
        p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
}

int32_t GetInt32(const unsigned char *r, int at)
{
    return int32_t(uint32_t(GetLE(r + at, 4)));
}

void PutInt32(unsigned char *r, int at, int32_t v)
{
    PutLE(r + at, 4, uint32_t(v));
}

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The language's colour-mode names; the built-in ones before the language handler exists.
QStringList ColorModeNames()
{
    QStringList names;
    if (const TLanguageHandler *lang = TLanguageHandler::Global())
        lang->GetColorModeNames(names);
    else
        names = TLanguageHandler::ParseListText(TLanguageHandler::ColorListDefault());
    return names;
}

} // namespace

uint64_t TCardModelInfo::StorageBytes() const
{
    // Zero and negative sizes both count as no storage; a negative one would otherwise become a
    // huge unsigned number.
    if (StorageKiB <= 0)
        return 0;
    const uint64_t kib = uint64_t(StorageKiB);
    // Stops at the largest value instead of wrapping round when the product does not fit 64 bits.
    if (kib > std::numeric_limits<uint64_t>::max() / 1024)
        return std::numeric_limits<uint64_t>::max();
    return kib * 1024;
}

uint32_t TCardModelInfo::StorageSize() const
{
    const uint64_t bytes = StorageBytes();
    // Limits the size to 32 bits: 4194304 KiB is exactly 2^32 bytes and gives 0xFFFFFFFF, where a
    // plain cast would give 0.
    return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : uint32_t(bytes);
}

// Gives the stored limit without looking at the matching Allow flag. An unknown kind gets 0.
int32_t TCardModelInfo::MaxRegionsOfKind(int kind) const
{
    switch (kind) {
    case 0: return MaxText;
    case 1: return MaxPicture;
    case 2: return MaxClock;
    case 3: return MaxWatch;
    case 4: return MaxFlashText;
    case 5: return MaxTiming;
    case 6: return MaxTemperature;
    default: return 0;
    }
}

// The caller must supply kRecordSize readable bytes, already unmasked.
TCardModelInfo TCardModelInfo::Decode(const unsigned char *r)
{
    TCardModelInfo m;
    QString name;
    for (int i = 0; i < kNameUnits; ++i) {
        // The name ends at the first zero unit, or after kNameUnits when it fills the whole field.
        const char16_t unit = char16_t(GetLE(r + kName + std::ptrdiff_t{2} * i, 2));
        if (unit == 0)
            break;
        name.append(QChar(unit));
    }
    m.Name = name;
    m.MaxWidth = GetInt32(r, kMaxWidth);
    m.MaxHeight = GetInt32(r, kMaxHeight);
    m.MaxPixels = GetInt32(r, kMaxPixels);
    m.ColorCount = GetInt32(r, kColorCount);
    // The record stores a number of grey levels, the field a mode: 32 becomes 1, 256 becomes 2 and
    // anything else 0. Encode writes mode 0 back as 0, so another stored number does not survive a
    // round trip.
    const int32_t levels = GetInt32(r, kGreyMode);
    m.GreyMode = levels == 32    ? 1
                 : levels == 256 ? 2
                                 : 0;
    m.StorageKiB = int64_t(GetLE(r + kStorageKiB, 8));
    m.MaxPrograms = GetInt32(r, kMaxPrograms);
    m.MaxRegions = GetInt32(r, kMaxRegions);
    m.AllowAnimatedBackground = r[kAllowAnimatedBackground] != 0;
    m.AllowFlashText = r[kAllowFlashText] != 0;
    m.MaxFlashText = GetInt32(r, kMaxFlashText);
    m.AllowPicture = r[kAllowPicture] != 0;
    m.MaxPicture = GetInt32(r, kMaxPicture);
    m.AllowText = r[kAllowText] != 0;
    m.MaxText = GetInt32(r, kMaxText);
    m.AllowWatch = r[kAllowWatch] != 0;
    m.MaxWatch = GetInt32(r, kMaxWatch);
    m.AllowClock = r[kAllowClock] != 0;
    m.MaxClock = GetInt32(r, kMaxClock);
    m.MaxTiming = GetInt32(r, kMaxTiming);
    m.MaxTemperature = GetInt32(r, kMaxTemperature);
    m.AllowOverlap = r[kAllowOverlap] != 0;
    m.BigEndianPixels = r[kBigEndianPixels] != 0;
    return m;
}

void TCardModelInfo::Encode(unsigned char *r) const
{
    // Clearing first ends a short name with a zero unit and gives the unused bytes a fixed value.
    // The caller must supply kRecordSize writable bytes.
    std::fill(r, r + kRecordSize, static_cast<unsigned char>(0));
    // A longer name is cut to the field. One that fills it has no closing zero, which Decode
    // allows for.
    const qsizetype units = qMin<qsizetype>(Name.size(), kNameUnits);
    for (qsizetype i = 0; i < units; ++i)
        PutLE(r + kName + 2 * i, 2, Name.at(i).unicode());
    PutInt32(r, kMaxWidth, MaxWidth);
    PutInt32(r, kMaxHeight, MaxHeight);
    PutInt32(r, kMaxPixels, MaxPixels);
    PutInt32(r, kColorCount, ColorCount);
    PutInt32(r, kGreyMode, GreyMode == 1 ? 32 : GreyMode == 2 ? 256
                                                              : 0);
    PutLE(r + kStorageKiB, 8, uint64_t(StorageKiB));
    PutInt32(r, kMaxPrograms, MaxPrograms);
    PutInt32(r, kMaxRegions, MaxRegions);
    r[kAllowAnimatedBackground] = AllowAnimatedBackground;
    r[kAllowFlashText] = AllowFlashText;
    PutInt32(r, kMaxFlashText, MaxFlashText);
    r[kAllowPicture] = AllowPicture;
    PutInt32(r, kMaxPicture, MaxPicture);
    r[kAllowText] = AllowText;
    PutInt32(r, kMaxText, MaxText);
    r[kAllowWatch] = AllowWatch;
    PutInt32(r, kMaxWatch, MaxWatch);
    r[kAllowClock] = AllowClock;
    PutInt32(r, kMaxClock, MaxClock);
    PutInt32(r, kMaxTiming, MaxTiming);
    PutInt32(r, kMaxTemperature, MaxTemperature);
    r[kAllowOverlap] = AllowOverlap;
    r[kBigEndianPixels] = BigEndianPixels;
}

// When the file is found nowhere, the path is the one in the home root, and the load error names
// it.
TCardModelInfoHandler::TCardModelInfoHandler()
    : TCardModelInfoHandler(AppPaths::FindDataFile(QStringLiteral("config/CardModels.dll")))
{
}

TCardModelInfoHandler::TCardModelInfoHandler(const QString &path)
{
    LoadCardModels(path);
}

TCardModelInfoHandler *TCardModelInfoHandler::Global()
{
    return globalHandler.load();
}

void TCardModelInfoHandler::SetGlobal(TCardModelInfoHandler *handler)
{
    globalHandler.store(handler);
}

void TCardModelInfoHandler::LoadCardModels(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_loadError = path + QStringLiteral(": ") + file.errorString();
        TLogHandler::Log(QStringLiteral("Card models not read: ") + m_loadError);
        return;
    }
    QString error;
    // A failed decode leaves m_models empty, so no part of a damaged table is used.
    if (!TCardModelFile::Decode(file.readAll(), m_models, error)) {
        m_loadError = path + QStringLiteral(": ") + error;
        TLogHandler::Log(QStringLiteral("Card models not read: ") + m_loadError);
        return;
    }
    for (const TCardModelInfo &m : m_models) {
        // Only the name list is filtered: unusable and repeated records stay in m_models, where
        // lookups by name or index still reach them. Names that differ only in case count as one,
        // in the spelling of the first.
        if (m.IsUsable() && !m_modelNames.contains(m.Name, Qt::CaseInsensitive))
            m_modelNames.append(m.Name);
    }
    // A table can decode well and still offer no name; this too is reported as a load error,
    // though its records are kept.
    if (m_modelNames.isEmpty()) {
        m_loadError = path + QStringLiteral(": no usable record");
        TLogHandler::Log(QStringLiteral("Card models not read: ") + m_loadError);
    }
}

TScreenSizeLimit TCardModelInfoHandler::LargestScreen() const
{
    TScreenSizeLimit limit;
    for (const TCardModelInfo &model : m_models) {
        // Each limit is taken on its own and may come from a different model: 1024 x 64 and 512 x
        // 128 together give 1024 x 128. With no records the limits keep their initial values.
        limit.MaxWidth = std::max(limit.MaxWidth, model.MaxWidth);
        limit.MaxHeight = std::max(limit.MaxHeight, model.MaxHeight);
        limit.MaxPixels = std::max<int64_t>(limit.MaxPixels, model.MaxPixels);
    }
    return limit;
}

void TCardModelInfoHandler::FindModel(const QString &name, int colours, int greyMode,
                                      TCardModelInfo &out) const
{
    // A model that is not found leaves a default record in out. The name must not refer to
    // out.Name, which this line resets before the search.
    out = TCardModelInfo();
    // Negative arguments are matched as 0.
    colours = qMax(0, colours);
    greyMode = qMax(0, greyMode);
    for (const TCardModelInfo &m : m_models) {
        if (SameName(m.Name, name) && m.ColorCount == colours && m.GreyMode == greyMode) {
            out = m;
            return;
        }
    }
    // With no exact match, the first record of that name is used, whatever its colours and grey
    // mode.
    FindModelByName(name, out);
}

QString TCardModelInfoHandler::KnownName(const QString &name) const
{
    TCardModelInfo record;
    // Answers with the table's own spelling, which may differ in case from the name asked for, or
    // an empty string for an unknown model.
    return FindModelByName(name, record) ? record.Name : QString();
}

// Unlike FindModel, this leaves out untouched when nothing matches, so callers must look at the
// result.
bool TCardModelInfoHandler::FindModelByName(const QString &name, TCardModelInfo &out) const
{
    for (const TCardModelInfo &m : m_models) {
        if (SameName(m.Name, name)) {
            out = m;
            return true;
        }
    }
    return false;
}

// Keeps the file order, so the first element is the record that FindModelByName gives.
std::vector<TCardModelInfo> TCardModelInfoHandler::RecordsOf(const QString &name) const
{
    std::vector<TCardModelInfo> records;
    for (const TCardModelInfo &m : m_models) {
        if (SameName(m.Name, name))
            records.push_back(m);
    }
    return records;
}

bool TCardModelInfoHandler::GetModel(int index, TCardModelInfo &out) const
{
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (index < 0 || size_t(index) >= m_models.size())
        return false;
    out = m_models[size_t(index)];
    return true;
}

int TCardModelInfoHandler::GetColorModes(const QString &name, QStringList &list) const
{
    list.clear();
    int most = 0;
    for (const TCardModelInfo &m : m_models) {
        // Several records may share the name, so the largest colour count decides: counts of 1 and
        // 3 give 3.
        if (SameName(m.Name, name))
            most = qMax(most, int(m.ColorCount));
    }
    list = ColorModeNames();
    // The list is cut to the first modes the model has. An unknown name or a count of 0 leaves the
    // full list and returns 0, and a count beyond the list is returned uncut, so the result can be
    // larger than the list.
    if (most > 0 && most < list.size())
        list = list.mid(0, most);
    return most;
}

QString TCardModelInfoHandler::GetColorModeName(int index) const
{
    const QStringList names = ColorModeNames();
    // The index counts in the full list, which also fits the lists of GetColorModes because those
    // are cut only at the end.
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}
