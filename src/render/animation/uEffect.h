#pragma once

#include "led/uLedBitmap.h"

#include <QImage>
#include <QPolygonF>
#include <QRectF>

#include <cstddef>
#include <functional>
#include <vector>

class QPainter;

// The entry animations of the editor's preview. The card plays its own effects from the
// display-mode numbers; these only show the user what the card will do.
namespace EntryAnimation {

// One run of an entry animation: it takes a start picture (and, for the continuous kinds,
// further pictures from a provider) and draws one frame per GetOutputBitmap call into one
// output bitmap of the picture's size. It knows nothing of time; the animator paces it.
// A run is used by one thread only.
class Effect
{
public:
    // Provider of the next picture, called with (0, ModeIndex); a null image when there is
    // none, which ends the kinds that need one.
    using TNextImage = std::function<QImage(int index, int modeIndex)>;

    Effect() = default;
    virtual ~Effect() = default;
    Effect(const Effect &) = delete;
    Effect &operator=(const Effect &) = delete;

    // Takes the pictures over (entry 0 is the start picture, which must not be null) and
    // makes the output bitmap of its size.
    void SetSource(std::vector<TLedBitmap> sources);
    // The next frame, or null when the animation has ended. The frame stays valid until
    // the next call; draw or copy it before that.
    virtual const QImage *GetOutputBitmap() { return nullptr; }
    // FrameCounter += Step; the new value (1 on the first frame).
    int AdvanceFrame() { return m_frameCounter += m_step; }

    const std::vector<TLedBitmap> &Sources() const { return m_sources; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // -1 for a region preview, 0..3 for a side of a flash border (top, bottom, left, right).
    int ModeIndex() const { return m_modeIndex; }
    void SetModeIndex(int value) { m_modeIndex = value; }
    // Set by a frame after which the animator stays for the stay time.
    bool Done() const { return m_done; }
    int Step() const { return m_step; }
    void SetStep(int value) { m_step = value; }
    int FrameCounter() const { return m_frameCounter; }
    const TNextImage &NextImage() const { return m_nextImage; }
    void SetNextImage(TNextImage provider) { m_nextImage = std::move(provider); }
    const QImage &Output() const;
    // Sets count pixels to the value in whole vectors at every optimisation level: a plain
    // fill loop is left scalar at -O2, four times the stores.
    static void FillPixels(QRgb *to, std::size_t count, QRgb value);

protected:
    const TLedBitmap &Picture() const { return m_sources.front(); }
    QImage &OutputBitmap();
    // The output for a frame that writes every pixel itself: the clear it began with is
    // left out.
    QImage &WholeOutput();
    void SetDone(bool value) { m_done = value; }
    // The colour frames are cleared with.
    static QRgb Background();

    // Steps (1) and (2) of every frame: clear the output, count the frame.
    int BeginFrame();
    // The clear is made when the output is next drawn on or read, and left out when the
    // frame writes every pixel anyway: at 4096 x 1024 it costs as much as a frame.
    void ClearOutput();
    // The picture drawn only inside the area (the rest stays as it is).
    void Reveal(const QRectF &area);
    // The union of the polygons; a pixel is inside when its centre is (even-odd rule).
    void Reveal(const std::vector<QPolygonF> &areas);
    // The whole picture drawn, then the areas filled with the background. Areas of zero or
    // negative size are left out.
    void CoverRects(const std::vector<QRectF> &areas);
    void CoverPolygons(const std::vector<QPolygonF> &areas);
    void DrawPicture();
    // The image drawn at the top left as it is (the rest, if it is smaller, as it was).
    void DrawWhole(const QImage &image);
    // A painter on the output that copies pixels as they are (no blending, no smoothing).
    static void PrepareLedPainter(QPainter &painter);
    // The next picture: the provider's when there is one, else the start picture. Null
    // when the provider has none.
    QImage FetchNextImage();

private:
    // CoverRects row by row, when every area has whole-pixel edges; false (nothing drawn)
    // when one has not.
    bool CoverWholePixels(const std::vector<QRectF> &areas);
    // Every pixel of the output: the rectangles the background, the rest the picture.
    void WriteCover(const std::vector<QRect> &covered);
    // Only the pixels that the rectangles Before and Now cover differently: the output
    // holds the picture covered by Before.
    void ChangeCover(const std::vector<QRect> &before, const std::vector<QRect> &now);

    // The clear ClearOutput asked for, made now.
    void MakeClear() const;

    // The pixels [Left, Right) of a row.
    struct TSpan
    {
        int Row, Left, Right;
    };
    bool SameShapeAsOutput(const QImage &picture) const;
    // The spans of the polygons' pixels (even-odd rule, clipped to the bitmap).
    std::vector<TSpan> SpansOf(const std::vector<QPolygonF> &areas) const;
    // The whole output in one pass: the spans from the picture and the rest the background
    // (spansShowPicture), or the other way round.
    void WriteFrame(std::vector<TSpan> spans, bool spansShowPicture);

    std::vector<TLedBitmap> m_sources;
    int m_width = 0;
    int m_height = 0;
    int m_modeIndex = -1;
    bool m_done = false;
    int m_step = 1;
    mutable TLedBitmap m_output;
    mutable bool m_clearDue = false;
    // The rectangles the last covered frame filled, and the keys the output and the
    // picture had then: while both keys are the same, the output still holds that frame
    // (any write to an image changes its key), and the next one writes only what differs.
    std::vector<QRect> m_covered;
    qint64 m_coveredOutputKey = 0;
    qint64 m_coveredPictureKey = 0;
    TNextImage m_nextImage;
    int m_frameCounter = 0;
};

// Rectangles of zero or negative size are not drawn.
inline bool HasArea(const QRectF &r) { return r.width() > 0 && r.height() > 0; }

} // namespace EntryAnimation
