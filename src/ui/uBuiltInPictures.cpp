#include "uBuiltInPictures.h"

#include "config/uSystemConfigHandler.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <utility>

namespace {

// The pictures are drawn premultiplied, as the painter and every pixmap keep them: no
// conversion on each stroke nor when they become pixmaps, and the same pixels.
constexpr QImage::Format DrawnFormat = QImage::Format_ARGB32_Premultiplied;

// Every dot sits on whole pixels and has the same size, so each colour's dot is drawn once
// and stamped: the same pixels as drawing every ellipse, for a sixth of the time.
void DrawLedDots(QPainter &painter, const QRect &area, int pitch, QColor colour)
{
    const qreal diameter = pitch * 0.7;
    const int side = qCeil(diameter) + 1;
    const QColor colours[2] = {colour.darker(400), colour};
    QImage dots[2];
    for (int lit = 0; lit < 2; ++lit) {
        dots[lit] = QImage(side, side, DrawnFormat);
        dots[lit].fill(Qt::transparent);
        QPainter dot(&dots[lit]);
        dot.setRenderHint(QPainter::Antialiasing);
        dot.setPen(Qt::NoPen);
        dot.setBrush(colours[lit]);
        dot.drawEllipse(QRectF(0, 0, diameter, diameter));
    }
    for (int y = area.top(); y < area.bottom(); y += pitch) {
        for (int x = area.left(); x < area.right(); x += pitch) {
            const bool lit = ((x / pitch) * 7 + (y / pitch) * 3) % 5 == 0;
            painter.drawImage(x, y, dots[lit ? 1 : 0]);
        }
    }
}

// White and thickened by striking it twice, a little apart: the regular face the interface
// already has open, rather than a second face of some megabytes read at start for the bold
// weight alone, and drawn from the glyph cache as any text is.
void DrawBoldSymbol(QPainter &painter, const QRectF &box, const QFont &font, const QString &symbol)
{
    const qreal apart = font.pixelSize() / 24.0;
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (const qreal dx : {-apart / 2, apart / 2})
        painter.drawText(box.translated(dx, 0), Qt::AlignCenter, symbol);
}

QImage Artwork(const QSize &size, const QString &subtitle)
{
    QImage image(size, DrawnFormat);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0, QColor(0x1E, 0x46, 0x60));
    ground.setColorAt(1, QColor(0x08, 0x12, 0x1C));
    painter.fillRect(image.rect(), ground);
    const int band = size.height() / 3;
    DrawLedDots(painter, QRect(0, size.height() - band, size.width(), band), qMax(6, size.height() / 28),
                QColor(0xFF, 0x30, 0x20));
    QFont title(QStringLiteral("Liberation Sans"));
    title.setPixelSize(qMax(12, size.height() / 5));
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, size.height() / 8, size.width(), size.height() / 3), Qt::AlignCenter,
                     QStringLiteral("Pavix"));
    QFont small(QStringLiteral("Noto Sans CJK SC"));
    small.setPixelSize(qMax(10, size.height() / 14));
    painter.setFont(small);
    painter.setPen(QColor(0xC8, 0xD8, 0xE8));
    painter.drawText(QRect(0, size.height() * 4 / 9, size.width(), size.height() / 6), Qt::AlignCenter, subtitle);
    return image;
}

} // namespace

QImage TBuiltInPictures::Splash(const QSize &size)
{
    return Artwork(size, QStringLiteral("LED 图文编辑 · LED display editor"));
}

QImage TBuiltInPictures::AboutArt(const QSize &size)
{
    return Artwork(size, QStringLiteral("LED"));
}

QImage TBuiltInPictures::ProductInfo(const QSize &size)
{
    QImage image(size, DrawnFormat);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect board = image.rect().adjusted(4, size.height() / 4, -4, -size.height() / 4);
    painter.setBrush(QColor(0x20, 0x20, 0x20));
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 2));
    painter.drawRoundedRect(board, 6, 6);
    DrawLedDots(painter, board.adjusted(8, 8, -8, -8), 8, QColor(0xFF, 0x40, 0x20));
    return image;
}

QIcon TBuiltInPictures::Icon(const QString &symbol, QRgb colour, int size)
{
    QImage image(size, size, DrawnFormat);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor base = QColor::fromRgb(colour);
    QLinearGradient fill(0, 0, 0, size);
    fill.setColorAt(0, base.lighter(130));
    fill.setColorAt(1, base.darker(120));
    painter.setBrush(fill);
    painter.setPen(QPen(base.darker(160), qMax(1, size / 32)));
    const qreal margin = size / 12.0;
    painter.drawRoundedRect(QRectF(margin, margin, size - 2 * margin, size - 2 * margin), size / 6.0, size / 6.0);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(symbol.size() > 1 ? size * 3 / 8 : size / 2);
    DrawBoldSymbol(painter, QRectF(0, 0, size, size), font, symbol);
    painter.end();
    // Handed over whole: the pixmap keeps the image's pixels instead of a copy of them.
    return QIcon(QPixmap::fromImage(std::move(image)));
}

QImage TBuiltInPictures::LoadConfigPicture(const QString &fileName)
{
    const QString path = TSystemConfigHandler::GetConfigFolder() + fileName;
    if (!QFileInfo(path).isFile())
        return {};
    // The pictures are PNG files under their own extension.
    QImageReader reader(path, "png");
    QImage image = reader.read();
    return image;
}

namespace {

struct TTreeSymbol
{
    const char16_t *symbol;
    QRgb colour;
};
constexpr TTreeSymbol kTreeSymbols[] = {{u"屏", 0x2F6FB0},
                                        {u"节", 0x3C8D40},
                                        {nullptr, 0},
                                        {u"图", 0xB07020},
                                        {u"字", 0xC03030},
                                        {u"炫", 0xA040B0},
                                        {u"钟", 0x2090A0},
                                        {u"表", 0x4060C0},
                                        {u"计", 0x607080},
                                        {u"温", 0xD06020}};
constexpr int kTreeSymbolCount = static_cast<int>(std::size(kTreeSymbols));

// Drawn once each: a large project's tree has a hundred thousand nodes. Icons belong to
// the interface thread, the only one that asks. Kept for the whole run (never destroyed
// after the application object).
QIcon *DrawnTreeImages()
{
    static QIcon *const drawn = new QIcon[kTreeSymbolCount];
    return drawn;
}

QStringList &ShownTreeSymbols()
{
    static QStringList *const shown = new QStringList;
    return *shown;
}

} // namespace

QIcon TBuiltInPictures::TreeImage(int index)
{
    if (index < 0 || index >= kTreeSymbolCount || !kTreeSymbols[index].symbol)
        return {};
    QIcon &icon = DrawnTreeImages()[index];
    if (icon.isNull()) {
        const QString shown = ShownTreeSymbols().value(index).trimmed();
        const QString symbol = shown.isEmpty() ? QString::fromUtf16(kTreeSymbols[index].symbol) : shown;
        icon = Icon(symbol, kTreeSymbols[index].colour, 16);
    }
    return icon;
}

void TBuiltInPictures::SetTreeSymbols(const QStringList &symbols)
{
    if (symbols == ShownTreeSymbols())
        return;
    ShownTreeSymbols() = symbols;
    for (int i = 0; i < kTreeSymbolCount; ++i)
        DrawnTreeImages()[i] = QIcon();
}

QString TBuiltInPictures::TreeSymbolsDefault()
{
    QStringList parts;
    for (const TTreeSymbol &entry : kTreeSymbols)
        parts << QStringLiteral("'%1'").arg(entry.symbol ? QString::fromUtf16(entry.symbol) : QStringLiteral(" "));
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}
