#pragma once

#include "picture/uGifSampler.h"
#include "picture/uPictureShape.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <vector>

// Where a still picture is shown, so that it is decoded no larger than it is seen.
struct TPictureUse
{
    QSize Size;              // invalid: the picture is used whole
    bool KeepAspect = false; // fitted into Size keeping its aspect (and maybe turned),
                             // rather than stretched to it
};

// The one way a picture comes in, whichever door it comes through (a picture or animation
// item, a table's rendering, the picture editor, an RTF picture, a paste or a drop). Its
// shape is read from its own bytes by the reader that will decode it, with the same forced
// format and in the same order; the caller's budget sees that shape, and the size a frame
// will be decoded at, before any decoder allocates; a frame is decoded no larger than its
// use needs where its reader can do that. Every GIF is decoded by the project's own reader
// (TGifSampler), so its pixels are the same in every process. Reading the shape decodes
// nothing.
class TPictureIntake
{
public:
    // One decoded frame at most (the image reader refuses a larger one).
    static constexpr int AllocationLimitMB = 128;
    // A still picture whose frame takes more than this is decoded at the size it is used
    // at, where its reader can do that without decoding it whole first; one within it is
    // decoded whole.
    static constexpr qint64 MaxWholeStillBytes = qint64(32) << 20;

    // The caller's budget: raises to refuse the picture whose shape (Decoded set) it is given.
    using TCheck = std::function<void(const TPictureShape &shape)>;
    using TTake = std::function<void(const QImage &frame)>;

    // A file, read whole: by its content and name, then as BMP, JPEG, icon and GIF.
    static TPictureIntake OfFile(const QString &fileName);
    // Bytes that came without a file: as Format alone when one is given, else by their
    // content. Name is what refusals call them.
    TPictureIntake(QByteArray bytes, QString name, const QByteArray &format = {});

    const QString &Name() const { return m_name; }
    const QByteArray &Bytes() const { return m_bytes; }
    // Told by the first reader of the order that takes the bytes; no frames when none does.
    const TPictureShape &Shape() const { return m_shape; }
    bool IsPicture() const { return m_shape.Frames > 0; }

    // The first frame at the size of Use (stretched to it or fitted into it, never
    // larger than the picture), converted to 32 bits a pixel. Check sees the shape of each
    // reader before it decodes; a null image when no reader could decode the bytes.
    QImage Still(const TPictureUse &use, const TCheck &check) const;
    // The first Last frames in order, each handed to Take before the next is decoded (the
    // image is changed by the next frame: copy what is kept). A GIF's frames come at the
    // picks of Picker, another animation's whole; a picture of one frame comes as Still
    // gives it for Use. False when no frame could be read.
    bool Frames(const TGifSampler::TPicker &picker, const TPictureUse &use, int last, const TCheck &check,
                const TTake &take) const;

    // The size a picture of Whole pixels is shown at for Use, read no larger.
    static QSize UsedSize(QSize whole, QSize used, bool keepAspect);

private:
    struct TStep
    {
        QByteArray Format; // empty: by content (and the file's suffix, as a first guess)
        bool Auto = false;
    };
    struct TOpened
    {
        std::size_t Step = 0;
        QByteArray Kind; // the reader's format
        TPictureShape Shape;
    };

    TPictureIntake() = default;
    std::optional<TOpened> Open(std::size_t step) const;
    // The readers of the order that take the bytes, one after another (the first one as
    // the shape was read).
    template <typename TTry>
    bool EachOpened(const TTry &attempt) const;
    QImage StillOf(const TOpened &opened, const TPictureUse &use, const TCheck &check) const;
    bool FramesOf(const TOpened &opened, const TGifSampler::TPicker &picker, const TPictureUse &use, int last,
                  const TCheck &check, const TTake &take) const;
    void FirstShape();

    QByteArray m_bytes;
    QString m_name;
    std::vector<TStep> m_steps;
    TPictureShape m_shape;
    std::optional<TOpened> m_first;
};
