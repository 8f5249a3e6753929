#include "uQtMessageBoxAnswerer.h"

#include <QApplication>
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
    QWidget *owner = qobject_cast<QWidget *>(request.Owner);
    QMessageBox box(IconOf(request.Icon()), request.Caption, request.Text, QMessageBox::NoButton, owner);
    const uint32_t buttons = request.Buttons();
    const bool withCancel = buttons == MB_YESNOCANCEL;
    if (buttons == MB_YESNO || withCancel) {
        QPushButton *yes = box.addButton(QMessageBox::Yes);
        QPushButton *no = box.addButton(QMessageBox::No);
        if (withCancel)
            box.setEscapeButton(box.addButton(QMessageBox::Cancel));
        box.setDefaultButton(request.DefaultAnswer() == IDYES ? yes : no);
    } else {
        box.setDefaultButton(box.addButton(QMessageBox::Ok));
    }
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Ok:
        return IDOK;
    default:
        // Closed by the window frame: what the box's Cancel (or No) would answer.
        return withCancel ? IDCANCEL : buttons == MB_YESNO ? IDNO : IDOK;
    }
}

} // namespace

int TQtMessageBoxAnswerer::Answer(const TMessageBoxRequest &request)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return ShowBox(request);
    int answer = request.DefaultAnswer();
    QMetaObject::invokeMethod(app, [&] { answer = ShowBox(request); }, Qt::BlockingQueuedConnection);
    return answer;
}

void TQtMessageBoxAnswerer::Install()
{
    TMessageBoxes::SetAnswerer(std::make_shared<TQtMessageBoxAnswerer>());
}
