#pragma once

#include "regionfiles/uACFBinaryFile.h"
#include "matrices/uMatrixBase.h"
#include "matrices/uMatrixRegistry.h"
#include "content/uPCFBinaryFile.h"
#include "regionfiles/uBCFBinaryFile.h"
#include "matrices/uTypeMatrixPickerManager.h"

#include <QImage>

#include <vector>

// Stand-ins for the page and background builders, which need rendering: they compile
// pictures that the test hands over, through the same conversion and border step.
class TPagesSubject : public IMatrixSubject
{
public:
    QString Name = QStringLiteral("text");
    TLedRect Rect = TLedRect::Create(0, 0, 32, 16);
    TBorderSource Border;
    std::vector<QImage> Pages;
    // When set, Make returns null, which lets a test see how callers treat a subject without a
    // result.
    bool NoResult = false;
    QString SubjectName() const override { return Name; }
};

class TTestTextMatrix : public MatrixBase
{
public:
    std::unique_ptr<BinaryMatrixInfo> Make(const IMatrixSubject &subject, int planeCount,
                                           const TLedRect &) override
    {
        // The cast is to a reference, so any other kind of subject throws std::bad_cast instead of
        // being compiled wrongly.
        const auto &s = dynamic_cast<const TPagesSubject &>(subject);
        if (s.NoResult)
            return nullptr;
        auto info = std::make_unique<HyperTextMatrixInfo>();
        info->Name = s.Name;
        InitRectangleRecord(info->Rect, s.Rect.X, s.Rect.Y, s.Rect.Width, s.Rect.Height);
        MakeBorderMatrices(s.Border, *info, planeCount);
        for (const QImage &page : s.Pages) {
            // Words, show record and extent are added once per page in the same pass, so the three
            // lists stay the same length and share their index.
            info->PageWords.push_back(BitmapToWords(page, Context().Services.BackgroundColor, planeCount));
            SHOWPARADCB show;
            // Effect 1, speed 3 and a stay byte of 25, given here already in the form the card
            // holds.
            InitShowRecord(show, 1, 0, 3, 25, 0, 0, 0, 0);
            info->ShowRecords.push_back(show);
            SHOWPARAEXDCB ex;
            InitShowExRecord(ex, page.width(), page.height());
            info->ShowExRecords.push_back(ex);
        }
        // Comes last because the size is worked out from the border and pages filled in above.
        info->BodySize = TeleTextACFBinaryFile::BodySizeOf(*info);
        return info;
    }
};

// Two moving elements: the first with a two-step path, the second with none.
class TTestBackgroundMatrix : public MatrixBase
{
public:
    std::unique_ptr<BinaryMatrixInfo> Make(const IMatrixSubject &subject, int planeCount,
                                           const TLedRect &) override
    {
        auto info = std::make_unique<DynamicBinaryMatrixInfo>();
        info->Name = subject.SubjectName();
        info->FrameCount = 5;
        info->Speed = 4;
        for (int e = 0; e < 2; ++e) {
            ELEMENTPARADCB element;
            ClearElementRecord(element);
            // Must agree with the number of steps put into path below: 2 for the first element, 0
            // for the second.
            element.SetLocusCount(e == 0 ? 2 : 0);
            // The elements start at (-3, 7) and (-2, 7), so negative positions are written as
            // well.
            element.SetStart(-3 + e, 7);
            element.SetIconIndex(e);
            info->Elements.push_back(element);
            std::vector<LOCUSPARADCB> path;
            for (int k = 0; k < (e == 0 ? 2 : 0); ++k) {
                LOCUSPARADCB step;
                InitLocusRecord(step, static_cast<qint64>(k));
                step.SetMove(1, -1);
                step.SetTail(3);
                path.push_back(step);
            }
            // The empty path is added too, so that Loci keeps the same index as Elements.
            info->Loci.push_back(path);
            // Icons of 8 x 2 and 16 x 2, so that a mix-up of the two shows in their sizes.
            QImage icon(8 + 8 * e, 2, QImage::Format_ARGB32);
            icon.fill(0xFFFF0000u);
            ICOPARADCB record;
            InitIconRecord(record, icon.width(), icon.height());
            info->Icons.push_back(record);
            info->ElementWords.push_back(BitmapToWords(icon, Context().Services.BackgroundColor, planeCount));
        }
        info->BodySize = BCFBinaryFile::BodySizeOf(*info);
        return info;
    }
};

// Enters the stand-ins for the life of a test, puts back the builders they replaced and
// forgets the picker's cached builders.
class TTestMatrices
{
public:
    TTestMatrices()
    {
        Replace(QStringLiteral("TextMatrix"), [] { return std::make_unique<TTestTextMatrix>(); });
        Replace(QStringLiteral("TeleTextMatrix"), [] { return std::make_unique<TTestTextMatrix>(); });
        Replace(QStringLiteral("DynamicBackgroundMatrix"), [] { return std::make_unique<TTestBackgroundMatrix>(); });
        TypeMatrixPickerManager::Instance().Clear();
    }
    ~TTestMatrices()
    {
        auto &r = TMatrixRegistry::Instance();
        for (const auto &[name, factory] : m_replaced) {
            // An empty factory means that the name was not registered before, so it is taken out
            // again instead of being registered with nothing behind it.
            if (factory)
                r.Register(name, factory);
            else
                r.Unregister(name);
        }
        TypeMatrixPickerManager::Instance().Clear();
    }

private:
    void Replace(const QString &name, TMatrixRegistry::Factory factory)
    {
        auto &r = TMatrixRegistry::Instance();
        m_replaced.emplace_back(name, r.Find(name));
        r.Register(name, std::move(factory));
    }

    std::vector<std::pair<QString, TMatrixRegistry::Factory>> m_replaced;
};

// A flash border whose four frames are plain rectangles of the given size.
inline TMatrixServices BorderServices(int frameWidth, int frameHeight)
{
    TMatrixServices services;
    // The sizes are captured by value because the function object lives on after this call. Its
    // arguments are ignored, so each request gets the same frames.
    services.LoadBorderImages = [=](int, int, bool) {
        std::vector<QImage> frames;
        for (int i = 0; i < 4; ++i) {
            // Odd frames are turned on their side: for 16 x 4 the frames are 16 x 4, 4 x 16, 16 x
            // 4 and 4 x 16.
            QImage frame(i % 2 ? frameHeight : frameWidth, i % 2 ? frameWidth : frameHeight,
                         QImage::Format_ARGB32);
            frame.fill(0xFFFF0000u);
            frames.push_back(frame);
        }
        return frames;
    };
    return services;
}
