#pragma once

#include <QProxyStyle>

// The application's own style, with the icons of the tool bars' extension buttons made the
// first time they are drawn. The style reads those icons from picture files, and the first
// picture file read makes Qt look through all its icon and picture plugins: at start, for a
// button that only shows once a tool bar runs out of room. Everything else is the style's.
class TDeferredIconStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // Wraps the application's current style; call before the first window is made.
    static void Install();
};
