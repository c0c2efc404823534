// The least a Qt Widgets program does to show a window of Tallywise's client size with one line
// of text: the yardstick against which startup_bench.sh measures how long Tallywise takes to
// show its window. The text makes it pay for its fonts as any window with words does.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Tallywise renames files in a folder."));
    window.setWindowTitle(QStringLiteral("minimal_window"));
    window.resize(769, 484);
    window.move(208, 231);
    window.show();
    return QApplication::exec();
}
