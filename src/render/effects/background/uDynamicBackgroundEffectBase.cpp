/*
 * Turns the starts and paths that a derived effect fills in into element records, and plays those
 * records back as preview frames. MakeBinary resets the lists, sizes the element table, calls
 * BuildElementPaths and converts the entries. GetFrameBitmap runs it first if nothing has been
 * built, then draws from a player made over the finished lists. The icon map, spawn counter and
 * random source are shared by the helpers that effects call while building.
 */
#include "effects/background/uDynamicBackgroundEffectBase.h"

#include "effects/uEffectError.h"
#include "uColorFilter.h"
#include "led/uLedColor.h"
#include "uProgramInfo.h"
#include "effects/uEffectTexts.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// One element for every 4096 pixels of the area begun.
int ElementsOf(const TLedRect &area)
{
    // The product is taken in 64 bits so that large sides cannot overflow, and negative sides
    // count as 0. An area of 65 x 64 has 4160 pixels and gets 2 elements.
    const qint64 pixels = static_cast<qint64>(std::max(area.Width, 0)) * std::max(area.Height, 0);
    return static_cast<int>(std::ceil(static_cast<double>(pixels) / 4096.0));
}

} // namespace

// The spawn budget comes from the area's own count; a later SetElementCount leaves it unchanged.
// The initialiser needs m_elementCount to be declared ahead of m_spawnBudget.
DynamicBackgroundEffectBase::DynamicBackgroundEffectBase(const TProgramInfo *program,
                                                         const TLedRect &area)
    : m_program(program), m_area(area), m_elementCount(ElementsOf(area)), m_spawnBudget(4 * m_elementCount)
{
}

DynamicBackgroundEffectBase::~DynamicBackgroundEffectBase() = default;

QColor DynamicBackgroundEffectBase::FigureColor() { return TLedColor::Create(255).ToQColor(); }

QString DynamicBackgroundEffectBase::ProgramName() const
{
    return m_program ? m_program->Name() : QString();
}

TLedBitmap DynamicBackgroundEffectBase::GetBitmap() { throw EEffectError(QStringLiteral("NotImplemented")); }

TLedBitmap DynamicBackgroundEffectBase::GetFrameBitmap(int frameIndex, int &frameCount)
{
    if (!m_built)
        MakeBinary();
    frameCount = FrameCount();
    if (frameIndex < 1 || frameIndex > frameCount)
        return {};
    // The player is kept between calls; MakeBinary drops it, so frames do not come from the lists
    // of an earlier build.
    if (!m_player)
        m_player = std::make_unique<TEffectFramePlayer>(Elements(), Loci());
    return TEffectFramePlayer::Draw(m_player->StatesAt(frameIndex), ElementImages(),
                                    QSize(W(), H()));
}

void DynamicBackgroundEffectBase::MakeBinary()
{
    ClearLists();
    m_player.reset();
    m_iconBySize.clear();
    m_spawnCount = 0;
    m_elementInfos.clear();
    SetFrameCount(0);
    // Set before the early return, so an empty area is not built again on each frame request.
    m_built = true;
    if (W() <= 0 || H() <= 0)
        return; // an empty area has no elements
    // Multiplying in 64 bits lets the limit below see the true product instead of a wrapped one.
    const qint64 count = static_cast<qint64>(std::max(m_elementCount, 0)) * std::max(m_multiplier, 0);
    if (count > 0xFFFF)
        throw EEffectError(EffectTexts::TooManyElements.Text({ProgramName(), ClassName(), W(), H(), count}));
    m_elementInfos.resize(static_cast<std::size_t>(count));
    BuildElementPaths();
    for (std::size_t i = 0; i < m_elementInfos.size(); ++i) {
        const ElementInitialInfo *info = m_elementInfos[i].get();
        if (!info)
            throw EEffectError(EffectTexts::MissingElement.Text({ProgramName(), ClassName(), qint64(i + 1)}));
        ELEMENTPARADCB element;
        ClearElementRecord(element);
        element.SetLocusCount(static_cast<qint64>(info->Loci.size()));
        element.SetStart(info->X, info->Y);
        // Without its own icon indices, element i shows image i, so the effect has to add one
        // image per element in element order.
        element.SetIconIndex(m_ownIconIndex ? info->IconIndex : static_cast<qint64>(i));
        AddElement(element, info->Loci);
        // The start image is one frame and each path record adds another, so 12 records give 13
        // frames. The last element decides the count, which is why such effects give their
        // elements paths of equal length.
        if (!m_ownFrameCount)
            SetFrameCount(static_cast<int>(info->Loci.size()) + 1);
    }
}

int DynamicBackgroundEffectBase::TakeDirection(TDirectionRun &run, int length)
{
    if (run.Empty()) {
        run.Digit = RandomValue(8);
        run.Left = length > 0 ? length : RandomValue(10) + 5;
    }
    return run.Take();
}

int DynamicBackgroundEffectBase::AddIcon(const TLedBitmap &image) { return AddElementImage(image); }

int DynamicBackgroundEffectBase::AddBlankIcon() { return AddIcon(BackgroundImage(8, 8)); }

LOCUSPARADCB DynamicBackgroundEffectBase::RunRecord(int dx, int repeat)
{
    LOCUSPARADCB record;
    record.SetMove(dx, 0);
    record.SetTail(repeat);
    return record;
}

TLedBitmap DynamicBackgroundEffectBase::BackgroundImage(int width, int height)
{
    TLedBitmap image(width, height);
    image.fill(TColorFilter::BackgroundColor().GetArgb());
    return image;
}

// The index must lie inside the table MakeBinary has sized. The returned reference stays good
// after the move below, because the object itself stays where it is on the heap.
ElementInitialInfo &DynamicBackgroundEffectBase::CreateInfo(int index, int x, int y, int iconIndex)
{
    auto info = std::make_unique<ElementInitialInfo>();
    info->X = info->LastX = x;
    info->Y = info->LastY = y;
    info->IconIndex = iconIndex;
    ElementInitialInfo &ref = *info;
    m_elementInfos[static_cast<std::size_t>(index)] = std::move(info);
    return ref;
}

// Only the key is compared: the first figure drawn for a key also stands for later figures of that
// key, whatever their angle or exact scale.
int DynamicBackgroundEffectBase::IconForKey(int key, const std::function<TLedBitmap(int)> &draw)
{
    const auto found = m_iconBySize.find(key);
    if (found != m_iconBySize.end())
        return found->second;
    const int icon = key > 0 ? AddIcon(draw(key)) : AddBlankIcon();
    m_iconBySize.emplace(key, icon);
    return icon;
}

void DynamicBackgroundEffectBase::ParticleStep(int frame, int index, int key, int icon, int x, int y)
{
    ElementInitialInfo *info = Info(index);
    if (!info) {
        CreateInfo(index, x, y, icon);
        return;
    }
    if (frame < 1)
        return;
    // LastX and LastY stay untouched here, so the next visible step spans the whole distance from
    // the last visible place.
    if (key <= 0) {
        info->Loci.push_back(HiddenRecord());
        return;
    }
    // The casts wrap modulo 256: a move of -3 is stored as 253.
    info->Loci.push_back(ShowRecord(icon, static_cast<std::uint8_t>(x - info->LastX),
                                    static_cast<std::uint8_t>(y - info->LastY)));
    info->LastX = x;
    info->LastY = y;
}

TLedBitmap DynamicBackgroundEffectBase::FilledFigure(const QPainterPath &path, int key)
{
    TLedBitmap image = BackgroundImage(key, key);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(key / 2.0, key / 2.0);
    QPainterPath winding = path;
    // With the winding rule, areas that an outline going round in one direction encloses twice are
    // filled too, where the odd-even rule would leave holes.
    winding.setFillRule(Qt::WindingFill);
    painter.fillPath(winding, FigureColor());
    return image;
}

int DynamicBackgroundEffectBase::BoundsKey(const QPainterPath &path)
{
    const double width = std::ceil(path.boundingRect().width());
    return width > 0 ? static_cast<int>(width) : 0;
}

int DynamicBackgroundEffectBase::MappedBoundsKey(const std::vector<QPointF> &points, const QTransform &transform)
{
    if (points.empty())
        return 0;
    // the path's bounds are the extremes of its points, taken from the first on
    double left = transform.map(points.front()).x();
    double right = left;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double x = transform.map(points[i]).x();
        left = std::min(left, x);
        right = std::max(right, x);
    }
    const double width = std::ceil(right - left);
    return width > 0 ? static_cast<int>(width) : 0;
}

std::vector<QPointF> DynamicBackgroundEffectBase::PathPoints(const QPainterPath &path)
{
    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(path.elementCount()));
    for (int i = 0; i < path.elementCount(); ++i)
        points.emplace_back(path.elementAt(i).x, path.elementAt(i).y);
    return points;
}

void DynamicBackgroundEffectBase::AreaTooSmall(const QString &need) const
{
    throw EEffectError(EffectTexts::AreaTooSmall.Text({ProgramName(), ClassName(), W(), H(), need}));
}
