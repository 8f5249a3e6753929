// The application style that makes the tool bars' extension icons when first drawn: it draws
// every window as the style it wraps does, and the extension icon is the style's own.
#include "controls/uDeferredIconStyle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyleFactory>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace {

// A small window of tool bar, buttons, a list and a label, drawn in the given style.
QImage Drawn(QStyle &style)
{
    QWidget window;
    auto *row = new QHBoxLayout(&window);
    auto *bar = new QToolBar(&window);
    bar->addAction(QStringLiteral("节目"));
    bar->addAction(QStringLiteral("Preview"));
    auto *combo = new QComboBox(&window);
    combo->addItems({QStringLiteral("1(最快)"), QStringLiteral("2")});
    row->addWidget(bar);
    row->addWidget(combo);
    row->addWidget(new QLabel(QStringLiteral("宽度"), &window));
    // Narrow enough that the tool bar shows its extension button.
    window.resize(120, 40);
    for (QWidget *widget : window.findChildren<QWidget *>())
        widget->setStyle(&style);
    window.setStyle(&style);
    window.show();
    QCoreApplication::processEvents();
    return window.grab().toImage();
}

} // namespace

TEST(DeferredIconStyle, DrawsAsTheStyleItWrapsAndGivesItsExtensionIconsOnceAsked)
{
    const QString name = QApplication::style()->name();
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(name));
    ASSERT_NE(plain, nullptr) << name.toStdString();
    TDeferredIconStyle deferred(name);
    for (const QStyle::StandardPixmap kind :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon icon = deferred.standardIcon(kind);
        const QIcon own = plain->standardIcon(kind);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.availableSizes(), own.availableSizes());
        for (const int size : {8, 16, 32})
            EXPECT_EQ(icon.pixmap(size).toImage(), own.pixmap(size).toImage()) << size;
    }
    EXPECT_EQ(deferred.standardIcon(QStyle::SP_DialogOkButton).pixmap(16).toImage(),
              plain->standardIcon(QStyle::SP_DialogOkButton).pixmap(16).toImage());
    const QImage wrapped = Drawn(deferred);
    const QImage own = Drawn(*plain);
    ASSERT_FALSE(own.isNull());
    EXPECT_EQ(wrapped, own);
}
