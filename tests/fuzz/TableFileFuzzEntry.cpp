#include "FuzzEntries.h"
#include "FuzzInput.h"

#include "grid/uGridFile.h"
#include "services/uLattora.h"
#include "table/uGridRenderer.h"
#include "uTextException.h"

void TableFileFuzzOne(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    try {
        const TGridTable table = TGridFile::FromJson(bytes, QStringLiteral("fuzz.cgr"));
        TGridRenderer::Render(table, static_cast<int>(size % 3), QSize(64, 32));
        TGridFile::FromJson(TGridFile::ToJson(table), QStringLiteral("again.cgr"));
    } catch (const TTextException &) {
        // refused as a table, or too large for the region
    }
    // The cell files a table is made from.
    int columns = 0;
    TLattora::ReadCellFile(WriteFuzzFile(QStringLiteral("cells.txt"), bytes), columns);
}
