/*
 * Keeps a tool button's icon in step with its dynamic property "symbol": Attach stores the text
 * and installs a filter owned by the button, which draws again when the property changes.
 */
#include "uSymbolIcon.h"

#include "uBuiltInPictures.h"

#include <QDynamicPropertyChangeEvent>
#include <QToolButton>

void TSymbolIcon::Attach(QToolButton *button, const QString &symbol, QRgb colour, int size)
{
    button->setProperty("builtInSymbol", symbol);
    // Set before the filter is made, because its constructor draws from this property.
    button->setProperty("symbol", symbol);
    button->installEventFilter(new TSymbolIcon(button, colour, size));
}

TSymbolIcon::TSymbolIcon(QToolButton *button, QRgb colour, int size)
    : QObject(button), m_button(button), m_colour(colour), m_size(size)
{
    Draw();
}

bool TSymbolIcon::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button && event->type() == QEvent::DynamicPropertyChange
        && static_cast<QDynamicPropertyChangeEvent *>(event)->propertyName() == "symbol")
        Draw();
    return false;
}

void TSymbolIcon::Draw()
{
    const QString symbol = m_button->property("symbol").toString();
    // Setting the same symbol again does not rebuild the icon.
    if (symbol == m_drawn)
        return;
    m_drawn = symbol;
    m_button->setIcon(TBuiltInPictures::Icon(symbol, m_colour, m_size));
}
