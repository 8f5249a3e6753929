#pragma once

#include <QObject>
#include <QRgb>
#include <QString>

class QToolButton;

// The icon of a tool button that shows a symbol on a coloured tile (TBuiltInPictures::Icon).
// The symbol is a text of the window like the button's caption: a language file may give
// another one as the element Symbol of the button (a traditional character, a Latin
// letter). The form translation hands it over as the button's property "symbol" (the
// built-in one where the file has none, named by the property "builtInSymbol"), and the
// icon is drawn again whenever that property changes.
class TSymbolIcon : public QObject
{
public:
    static void Attach(QToolButton *button, const QString &symbol, QRgb colour, int size);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TSymbolIcon(QToolButton *button, QRgb colour, int size);
    void Draw();

    QToolButton *m_button;
    QRgb m_colour;
    int m_size;
    QString m_drawn;
};
