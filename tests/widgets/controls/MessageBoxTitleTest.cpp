// A message box as wide as its title: a window manager cuts a title wider than the box.
#include "uQtMessageBoxAnswerer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>

TEST(MessageBoxTitle, TheBoxMakesRoomForItsTitle)
{
    // The answerer is shared by the whole program, so the one in place is kept and put back at the
    // end.
    const std::shared_ptr<IMessageBoxAnswerer> previous = TMessageBoxes::Answerer();
    TQtMessageBoxAnswerer::Install();
    for (const QString &title : {QStringLiteral("关于 Movrick"), QStringLiteral("Zarlend"),
                                 QStringLiteral("A rather long caption of a warning that says very little")}) {
        SCOPED_TRACE(title.toStdString());
        // Stays 0 if no message box is found, which fails the width check.
        int width = 0;
        // Queued before Show, which blocks; the box's own event loop runs it, measures the box and
        // closes it.
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                width = box->width();
                box->accept();
            }
        });
        TMessageBoxes::Show(nullptr, QStringLiteral("OK"), title, MB_OK | MB_ICONINFORMATION);
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        // The box needs the bold title's width plus 100 pixels.
        EXPECT_GE(width, QFontMetrics(font).horizontalAdvance(title) + 100);
    }
    TMessageBoxes::SetAnswerer(previous);
}
