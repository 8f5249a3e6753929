// The start-up benchmark's reference: a bare Qt program that shows a QMainWindow, linked
// against Qt alone, so its start costs what any Qt program's does and no more.
#include "BenchPaintedWindow.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    qAddPreRoutine(WatchForPaintedWindow);
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1028, 665);
    window.show();
    return QApplication::exec();
}
