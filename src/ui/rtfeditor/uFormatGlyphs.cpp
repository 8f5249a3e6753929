/*
 * Paints small tool-bar pictures in code and puts them on checkable buttons. AddButton gets its
 * picture from Icon, which clears a square image, lets one of three helpers paint on it according
 * to the glyph, and turns the result into an icon. The helpers share one side length and two
 * colours.
 */
#include "uFormatGlyphs.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

namespace FormatGlyphs {

namespace {

// Some offsets below are plain numbers that fit 19 only: the 11 wide bar at x 4 leaves 4 pixels on
// either side.
constexpr int Side = 19;
const QColor Ink(40, 40, 40);
const QColor Mark(0, 90, 200);

// Four lines of text of alternating length, placed left, centred or right.
void TextLines(QPainter &painter, Qt::Alignment align)
{
    for (int i = 0; i < 4; ++i) {
        // Only the short lines move: a length of 9 starts at 2, 5 or 8 for left, centre and right,
        // while 15 starts at 2 in all three cases.
        const int length = i % 2 == 0 ? 15 : 9;
        int left = 2;
        if (align == Qt::AlignHCenter)
            left = (Side - length) / 2;
        else if (align == Qt::AlignRight)
            left = Side - 2 - length;
        painter.fillRect(QRect(left, 3 + i * 4, length, 2), Ink);
    }
}

// A box with a short block of text at the top, middle or bottom.
void BoxedLines(QPainter &painter, Qt::Alignment align)
{
    painter.setPen(Ink);
    painter.drawRect(1, 1, Side - 3, Side - 3);
    // The two bars and their gap are 5 pixels high, so the block covers rows 4 to 8, 7 to 11 or 10
    // to 14 inside the frame.
    int top = 4;
    if (align == Qt::AlignVCenter)
        top = 7;
    else if (align == Qt::AlignBottom)
        top = 10;
    painter.fillRect(QRect(4, top, 11, 2), Mark);
    painter.fillRect(QRect(6, top + 3, 7, 2), Mark);
}

void Letter(QPainter &painter, const QString &letter, bool bold, bool italic, bool underline)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(15);
    font.setBold(bold);
    font.setItalic(italic);
    painter.setFont(font);
    painter.setPen(Ink);
    // The shorter rectangle lifts the letter a little, which leaves room for the underline in rows
    // 16 and 17.
    painter.drawText(QRect(0, 0, Side, Side - 2), Qt::AlignCenter, letter);
    if (underline)
        painter.fillRect(QRect(4, Side - 3, Side - 8, 2), Mark);
}

} // namespace

QIcon Icon(TGlyph glyph)
{
    QImage image(Side, Side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    switch (glyph) {
    case TGlyph::AlignLeft:
        TextLines(painter, Qt::AlignLeft);
        break;
    case TGlyph::AlignCenter:
        TextLines(painter, Qt::AlignHCenter);
        break;
    case TGlyph::AlignRight:
        TextLines(painter, Qt::AlignRight);
        break;
    case TGlyph::Bold:
        Letter(painter, QStringLiteral("B"), true, false, false);
        break;
    case TGlyph::Italic:
        Letter(painter, QStringLiteral("I"), false, true, false);
        break;
    case TGlyph::Underline:
        Letter(painter, QStringLiteral("U"), false, false, true);
        break;
    case TGlyph::AlignTop:
        BoxedLines(painter, Qt::AlignTop);
        break;
    case TGlyph::AlignVCenter:
        BoxedLines(painter, Qt::AlignVCenter);
        break;
    case TGlyph::AlignBottom:
        BoxedLines(painter, Qt::AlignBottom);
        break;
    }
    // Painting has to end before the image is copied into the pixmap.
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

QToolButton *AddButton(QToolBar *bar, const char *name, TGlyph glyph, const QString &hint)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setIcon(Icon(glyph));
    button->setIconSize(QSize(Side, Side));
    button->setFixedSize(26, 25);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(button);
    return button;
}

} // namespace FormatGlyphs
