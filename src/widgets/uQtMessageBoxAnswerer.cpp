/*
 * Turns a message box request into a modal QMessageBox and the button pressed into an ID answer.
 * Answer picks the thread and ShowBox builds, runs and reads the box there. Install must have run
 * before TMessageBoxes sends its requests here.
 */
#include "uQtMessageBoxAnswerer.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

namespace {

QMessageBox::Icon IconOf(uint32_t icon)
{
    switch (icon) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int ShowBox(const TMessageBoxRequest &request)
{
    // An owner that is not a widget casts to null, and the box then has no parent.
    QWidget *owner = qobject_cast<QWidget *>(request.Owner);
    QMessageBox box(IconOf(request.Icon()), request.Caption, request.Text, QMessageBox::NoButton, owner);
    TQtMessageBoxAnswerer::FitTitle(box);
    const uint32_t buttons = request.Buttons();
    const bool withCancel = buttons == MB_YESNOCANCEL;
    if (buttons == MB_YESNO || withCancel) {
        QPushButton *yes = box.addButton(QMessageBox::Yes);
        QPushButton *no = box.addButton(QMessageBox::No);
        if (withCancel)
            box.setEscapeButton(box.addButton(QMessageBox::Cancel));
        // Enter presses this button. In a Yes/No/Cancel box a default of IDCANCEL also lands on
        // No.
        box.setDefaultButton(request.DefaultAnswer() == IDYES ? yes : no);
    } else {
        box.setDefaultButton(box.addButton(QMessageBox::Ok));
    }
    box.exec();
    // Cancel has no case of its own: it reaches the default branch, where withCancel turns it into
    // IDCANCEL.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Ok:
        return IDOK;
    default:
        // Closed by the window frame: what the box's Cancel (or No) would answer.
        return withCancel            ? IDCANCEL
               : buttons == MB_YESNO ? IDNO
                                     : IDOK;
    }
}

} // namespace

int TQtMessageBoxAnswerer::Answer(const TMessageBoxRequest &request)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return ShowBox(request);
    int answer = request.DefaultAnswer();
    // The lambda may capture by reference because the worker sleeps until it has returned.
    // Blocking on one's own thread would deadlock, hence the thread test above. For the same
    // reason the interface thread must not be waiting for this worker.
    QMetaObject::invokeMethod(
        app, [&] { answer = ShowBox(request); }, Qt::BlockingQueuedConnection);
    return answer;
}

void TQtMessageBoxAnswerer::FitTitle(QMessageBox &box)
{
    // A box is as wide as its text; the window manager cuts a title that is wider, so the
    // box takes the title's width and room for the frame's buttons.
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid || box.windowTitle().isEmpty())
        return;
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + kTitleFrameRoom;
    // The spacer has no height and spans all columns in a new last row, so it only sets a least
    // width: a title of 300 pixels asks for 460. The grid takes ownership of it.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

void TQtMessageBoxAnswerer::Install()
{
    TMessageBoxes::SetAnswerer(std::make_shared<TQtMessageBoxAnswerer>());
}
