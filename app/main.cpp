#include "platform/com_guard.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QIcon>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const tallywise::ComGuard com;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallywise"));
    // Four parts, as the program file's version record gives it.
    QApplication::setApplicationVersion(QStringLiteral(TALLYWISE_VERSION ".0"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.Tallywise"));
    QIcon icon(QStringLiteral(":/icons/tallywise.png"));
    icon.addFile(QStringLiteral(":/icons/tallywise-256.png"));
    QApplication::setWindowIcon(icon);

    TForm1 form;
    form.show();
    // What QApplication left of the arguments: folders or files to open at, as their bytes.
    form.openAt(std::vector<std::string>(argv + 1, argv + argc));
    return QApplication::exec();
}
