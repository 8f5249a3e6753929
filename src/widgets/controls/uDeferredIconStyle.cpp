#include "controls/uDeferredIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <functional>

namespace {

// An icon that asks for the real one only when something needs its pixels or sizes.
class TDeferredIconEngine : public QIconEngine
{
public:
    explicit TDeferredIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QIconEngine *clone() const override { return new TDeferredIconEngine(*this); }

private:
    const QIcon &Icon()
    {
        if (m_make) {
            m_icon = m_make();
            m_make = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
};

// The common style's own extension arrows, read as PNG without asking Qt's picture plugins:
// a reader left to find the format loads every plugin to ask whether it reads PNG first,
// some twenty libraries for three arrows. Null where this Qt lacks one of the files.
QIcon CommonExtensionIcon(QStyle::StandardPixmap icon)
{
    const bool horizontal = icon == QStyle::SP_ToolBarHorizontalExtensionButton;
    const QStringList sizes = horizontal ? QStringList{QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("32")}
                                         : QStringList{QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("20")};
    QIcon result;
    for (const QString &size : sizes) {
        QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-%1-%2.png")
                                .arg(horizontal ? QLatin1Char('h') : QLatin1Char('v'))
                                .arg(size),
                            "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull())
            return QIcon();
        result.addPixmap(QPixmap::fromImage(image));
    }
    return result;
}

QIcon ExtensionIcon(const QStyle *base, QStyle::StandardPixmap icon)
{
    if (!base)
        return QIcon();
    // Fusion and the common style draw these arrows from the files above; any other style its own.
    if (base->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0) {
        QIcon common = CommonExtensionIcon(icon);
        if (!common.isNull())
            return common;
    }
    return base->standardIcon(icon);
}

} // namespace

QIcon TDeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    const bool rightToLeft =
        option ? option->direction == Qt::RightToLeft : widget && widget->layoutDirection() == Qt::RightToLeft;
    if ((icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton) || rightToLeft)
        return QProxyStyle::standardIcon(icon, option, widget);
    // Only the kind of icon is kept: the option and widget may be gone when it is drawn.
    const QPointer<const QStyle> base(baseStyle());
    return QIcon(new TDeferredIconEngine([base, icon] { return ExtensionIcon(base, icon); }));
}

void TDeferredIconStyle::Install()
{
    if (dynamic_cast<TDeferredIconStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new TDeferredIconStyle(QApplication::style()->name()));
}
