// The least a Qt Widgets program does to show a window of Tallywise's client size: the yardstick
// against which startup_bench.sh measures how long Tallywise takes to show its window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal_window"));
    window.resize(769, 484);
    window.move(208, 231);
    window.show();
    return QApplication::exec();
}
