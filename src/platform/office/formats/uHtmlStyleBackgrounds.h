#pragma once

#include <QByteArray>

// The backgrounds a web page's style sheet gives elements by their name or class
// (th { background: #ffcc00 }, td.total { ... }), written onto those elements as styles of
// their own. The office program lays such a rule out when it prints the page itself, but
// leaves it out of the flat copy it writes of the page, which keeps only the styles an
// element carries (and the backgrounds of classes on table cells). The element's own style
// still wins over what the sheet gave it; selectors of any other form are left to the
// office program.
class THtmlStyleBackgrounds
{
public:
    // The page with the backgrounds carried over; the page as it was when its sheets give
    // none. Markup is read as bytes: the page is UTF-8 or an 8-bit code page.
    static QByteArray Carried(const QByteArray &html);
};
