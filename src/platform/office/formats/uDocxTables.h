#pragma once

#include <QByteArray>

// The tables of a Word document's main part narrowed to a width: a table wider than the
// page (its columns, cells and indent given in twips) shrinks as a whole, its columns
// keeping their shares, so that no column falls off the page's edge. Tables that size
// themselves by the page (a percentage) and tables that fit are left as they are.
class TDocxTables
{
public:
    // What a table narrowed leaves free at the page's right edge for its border: 3 points.
    static constexpr double BorderRoomTwips = 60;
    // False (Document unchanged) when it is not well-formed XML.
    static bool FitToWidth(QByteArray &document, double widthTwips);
};
