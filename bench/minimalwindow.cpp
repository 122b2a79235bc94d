// The least a Qt Widgets program does to show a window of the main window's size: the mark
// the start-up of Quilbo is measured against.

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(546, 373);
    window.show();
    return QApplication::exec();
}
