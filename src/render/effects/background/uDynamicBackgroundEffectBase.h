#pragma once

#include "effects/uDynamicEffect.h"
#include "effects/uEffectFramePlayer.h"
#include "effects/uEffectRandom.h"

#include <QPainterPath>
#include <QTransform>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class TProgramInfo;

// The first digit of a run of one direction digit, taken off the run: the particles keep
// a direction for a number of frames.
struct TDirectionRun
{
    int Digit = 0;
    int Left = 0;
    bool Empty() const { return Left <= 0; }
    int Take()
    {
        --Left;
        return Digit;
    }
};

// The start state and path of one background element while an effect builds it. Positions
// are area pixels; a start left of or above the area is negative.
struct ElementInitialInfo
{
    int IconIndex = 0;
    int X = 0;
    int Y = 0;
    // Where the element was at its last visible step: effects that jump store each step as
    // the difference from it.
    int LastX = 0;
    int LastY = 0;
    std::vector<LOCUSPARADCB> Loci;
};

// Base of the animated backgrounds of a program. The number of elements follows from the
// area (one per started 4096 pixels); an effect fills every element's start and path in
// BuildElementPaths, and MakeBinary turns them into the card lists. Images that share a
// size key are made once and shared by index.
class DynamicBackgroundEffectBase : public DynamicEffect
{
public:
    // Program may be null (a bare area); it only names the effect in messages.
    DynamicBackgroundEffectBase(const TProgramInfo *program, const TLedRect &area);
    ~DynamicBackgroundEffectBase() override;

    // Backgrounds have no still picture: raises "NotImplemented".
    TLedBitmap GetBitmap() override;
    // Frame FrameIndex of the card data as the card plays it (building the data on first
    // use); the same object gives the same frames every time.
    TLedBitmap GetFrameBitmap(int frameIndex, int &frameCount) override;
    void MakeBinary() override;

    TEffectRandom &Random() { return m_random; }
    const TLedRect &Area() const { return m_area; }
    int ElementCount() const { return m_elementCount; }
    int Multiplier() const { return m_multiplier; }
    int SpawnBudget() const { return m_spawnBudget; }
    int SpawnCount() const { return m_spawnCount; }
    bool OwnFrameCount() const { return m_ownFrameCount; }
    bool OwnIconIndex() const { return m_ownIconIndex; }
    const std::vector<std::unique_ptr<ElementInitialInfo>> &ElementInfos() const { return m_elementInfos; }

    // The red of the figures.
    static QColor FigureColor();
    // A key x key image of the background with Path filled red about its centre.
    static TLedBitmap FilledFigure(const QPainterPath &path, int key);
    // A run of the bar effects: the element moves dx pixels a frame for Repeat frames.
    static LOCUSPARADCB RunRecord(int dx, int repeat);
    // A new image of the background colour.
    static TLedBitmap BackgroundImage(int width, int height);
    // The width of the path's bounds, taken up to whole pixels; never negative.
    static int BoundsKey(const QPainterPath &path);
    // The same for a figure without curves mapped by Transform, from its mapped points
    // alone: a particle is sized every frame, its path mapped only for a new image.
    static int MappedBoundsKey(const std::vector<QPointF> &points, const QTransform &transform);
    // The points of a path without curves, in its order.
    static std::vector<QPointF> PathPoints(const QPainterPath &path);

protected:
    // On entry ElementInfos has ElementCount x Multiplier empty entries; every one must be
    // filled, and every image referred to added with AddIcon or AddBlankIcon.
    virtual void BuildElementPaths() = 0;

    int W() const { return m_area.Width; }
    int H() const { return m_area.Height; }
    QString ProgramName() const;

    void SetElementCount(int count) { m_elementCount = count; }
    void SetMultiplier(int value) { m_multiplier = value; }
    void SetSpawnBudget(int value) { m_spawnBudget = value; }
    void SetOwnFrameCount(bool value) { m_ownFrameCount = value; }
    void SetOwnIconIndex(bool value) { m_ownIconIndex = value; }
    void CountSpawn() { ++m_spawnCount; }
    void SetBuiltFrameCount(int count) { SetFrameCount(count); }

    int AddIcon(const TLedBitmap &image);
    // An 8 x 8 image of the background, for figures of size 0.
    int AddBlankIcon();
    int RandomValue(int range) { return m_random.Value(range); }
    // The next digit of a particle's direction run; a used-up run starts again in a random
    // direction, for Length frames or, without one, for a random 5 to 14.
    int TakeDirection(TDirectionRun &run, int length = 0);

    ElementInitialInfo *Info(int index) const { return m_elementInfos[static_cast<std::size_t>(index)].get(); }
    ElementInitialInfo &CreateInfo(int index, int x, int y, int iconIndex);

    // The image index of a size key, drawing its image on first use (Draw gets the key and
    // is only called for a key above 0; key 0 gets the blank image).
    int IconForKey(int key, const std::function<TLedBitmap(int)> &draw);
    // One frame of a particle: frame 0 creates the element at (X, Y) with image Icon (the
    // key's image);
    // later frames append a visible step relative to the last visible place, or a hidden
    // step for key 0. A relative move keeps its low byte, as the card has always read it.
    void ParticleStep(int frame, int index, int key, int icon, int x, int y);

    // Raises the message for an area this effect cannot fill.
    [[noreturn]] void AreaTooSmall(const QString &need) const;

private:
    const TProgramInfo *m_program;
    TLedRect m_area;
    std::map<int, int> m_iconBySize;
    bool m_ownFrameCount = false;
    bool m_ownIconIndex = false;
    int m_multiplier = 1;
    int m_elementCount = 0;
    int m_spawnBudget = 0;
    int m_spawnCount = 0;
    std::vector<std::unique_ptr<ElementInitialInfo>> m_elementInfos;
    TEffectRandom m_random;
    bool m_built = false;
    std::unique_ptr<TEffectFramePlayer> m_player;
};

// The eight compass directions, north first, turning clockwise.
inline constexpr int CompassStepX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
inline constexpr int CompassStepY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
