/*
 * Replaces the Windows face names stored in projects with Noto and Liberation faces, and measures
 * text at one fixed resolution. The FaceMaps table feeds three readers: InstallSubstitutes hands
 * its full lists to Qt, InstalledFace answers with the first face of a row, and StoredFaces lists
 * the names in table order. Metrics and MetricsF measure against the one image Device builds, so
 * widths do not follow the screen. InstalledFace and StoredFaces read the table directly and work
 * without InstallSubstitutes.
 */
#include "led/uLedFonts.h"

#include "led/uLedBitmap.h"

#include <QHash>
#include <QImage>
#include <QStringList>

#include <mutex>

namespace {

const QString SansCjk = QStringLiteral("Noto Sans CJK SC");
const QString SerifCjk = QStringLiteral("Noto Serif CJK SC");
const QString MonoCjk = QStringLiteral("Noto Sans Mono CJK SC");
// Traditional faces take the traditional forms of the CJK faces.
const QString SansTc = QStringLiteral("Noto Sans CJK TC");
const QString SerifTc = QStringLiteral("Noto Serif CJK TC");

struct TFaceMap
{
    const char16_t *Stored;
    // In order of preference and never empty, since InstalledFace takes the first entry.
    QStringList Faces;
};

// Windows faces met in projects, with the faces that stand in for them here. Song and
// Fang Song faces are serif, Hei and YaHei sans serif.
QList<TFaceMap> FaceMaps()
{
    const QString sans = QStringLiteral("Liberation Sans");
    const QString serif = QStringLiteral("Liberation Serif");
    const QString mono = QStringLiteral("Liberation Mono");
    // Order within a row matters: "Arial" draws Latin from Liberation Sans and falls back to Noto
    // Sans CJK SC for Chinese, while the Chinese faces try Noto first.
    return {
        {u"宋体", {SerifCjk, serif}},
        {u"新宋体", {SerifCjk, serif}},
        {u"仿宋", {SerifCjk, serif}},
        {u"仿宋_GB2312", {SerifCjk, serif}},
        {u"楷体", {SerifCjk, serif}},
        {u"楷体_GB2312", {SerifCjk, serif}},
        {u"隶书", {SerifCjk, serif}},
        {u"幼圆", {SansCjk, sans}},
        {u"黑体", {SansCjk, sans}},
        {u"微软雅黑", {SansCjk, sans}},
        {u"SimSun", {SerifCjk, serif}},
        {u"NSimSun", {SerifCjk, serif}},
        {u"SimHei", {SansCjk, sans}},
        {u"KaiTi", {SerifCjk, serif}},
        {u"FangSong", {SerifCjk, serif}},
        {u"Microsoft YaHei", {SansCjk, sans}},
        {u"宋體", {SerifTc, SerifCjk, serif}},
        {u"細明體", {SerifTc, SerifCjk, serif}},
        {u"新細明體", {SerifTc, SerifCjk, serif}},
        {u"標楷體", {SerifTc, SerifCjk, serif}},
        {u"微軟正黑體", {SansTc, SansCjk, sans}},
        {u"MingLiU", {SerifTc, SerifCjk, serif}},
        {u"PMingLiU", {SerifTc, SerifCjk, serif}},
        {u"DFKai-SB", {SerifTc, SerifCjk, serif}},
        {u"Microsoft JhengHei", {SansTc, SansCjk, sans}},
        {u"Arial", {sans, SansCjk}},
        {u"Arial Black", {sans, SansCjk}},
        {u"Tahoma", {sans, SansCjk}},
        {u"Verdana", {sans, SansCjk}},
        {u"MS Sans Serif", {sans, SansCjk}},
        {u"Microsoft Sans Serif", {sans, SansCjk}},
        {u"Segoe UI", {sans, SansCjk}},
        {u"Times New Roman", {serif, SerifCjk}},
        {u"Georgia", {serif, SerifCjk}},
        {u"Courier New", {mono, MonoCjk}},
        {u"Consolas", {mono, MonoCjk}},
        {u"Fixedsys", {mono, MonoCjk}},
    };
}

std::once_flag installOnce;

} // namespace

void TLedFonts::InstallSubstitutes()
{
    // Qt's substitution table belongs to the whole process; a second caller arriving meanwhile
    // waits here until it is filled.
    std::call_once(installOnce, [] {
        for (const TFaceMap &map : FaceMaps())
            QFont::insertSubstitutions(QString::fromUtf16(map.Stored), map.Faces);
    });
}

QString TLedFonts::InstalledFace(const QString &storedName)
{
    // Qt keeps substitutes in lower case; answer with the face's own spelling.
    static const QHash<QString, QString> firstFaces = [] {
        // Names are folded here and at the lookup, so "SIMSUN" also finds "Noto Serif CJK SC". A
        // name listed in two rows would keep only the last one.
        QHash<QString, QString> faces;
        for (const TFaceMap &map : FaceMaps())
            faces.insert(QString::fromUtf16(map.Stored).toCaseFolded(), map.Faces.first());
        return faces;
    }();
    return firstFaces.value(storedName.toCaseFolded(), storedName);
}

QStringList TLedFonts::StoredFaces()
{
    QStringList faces;
    for (const TFaceMap &map : FaceMaps())
        faces << QString::fromUtf16(map.Stored);
    return faces;
}

QPaintDevice *TLedFonts::Device()
{
    // A magic static is built once, thread-safely; QFontMetrics only reads its DPI.
    static QImage device = [] {
        // One pixel is enough, because only the resolution matters for measuring.
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(TLedBitmap::DotsPerMeter);
        image.setDotsPerMeterY(TLedBitmap::DotsPerMeter);
        return image;
    }();
    return &device;
}

QFontMetrics TLedFonts::Metrics(const QFont &font) { return QFontMetrics(font, Device()); }

QFontMetricsF TLedFonts::MetricsF(const QFont &font) { return QFontMetricsF(font, Device()); }

QFont TLedFonts::ForLed(QFont font)
{
    // This replaces the whole style strategy, so flags the caller set before are dropped.
    font.setStyleStrategy(QFont::NoAntialias);
    // Full hinting fits the strokes to whole pixels, which matters when no grey edge can soften
    // them.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
