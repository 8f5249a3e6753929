#include "FuzzEntries.h"
#include "FuzzInput.h"

#include "led/uPictureBudget.h"
#include "uImageMaker.h"
#include "uTextException.h"

void PictureFuzzOne(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    TPictureShape::Of(bytes);
    const ImageMaker maker(32, 16, TColorFilterOptions::ForScreen(3, 0, 28));
    try {
        maker.GetAllFrames(bytes, QStringLiteral("fuzz"));
        maker.GetFrame(bytes, 2, QStringLiteral("fuzz"));
        const QString file = WriteFuzzFile(QStringLiteral("fuzz.picture"), bytes);
        maker.LoadPicture(file);
        maker.LoadPictureAsPages(file, true);
    } catch (const TTextException &) {
        // no picture, or more than a region holds
    }
}
