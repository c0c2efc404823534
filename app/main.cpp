#include "platform/com_guard.h"
#include "ui/Unit1.h"
#include "ui/desktop/session_restart.h"
#include "ui/paths/command_line_paths.h"

#include <QApplication>
#include <QIcon>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const tallywise::ComGuard com;
    // Every argument is a folder or file to open, so Qt is handed the program's name alone:
    // a file named "-platform" or "-reverse" is opened, not taken as Qt's option. Qt's
    // settings still come from the environment (QT_QPA_PLATFORM and the others). On Windows,
    // argv is what Qt's own WinMain made of the command line (GetCommandLineW), and Qt's
    // options are read from argv alone, as here.
    const std::vector<std::string> paths = tallywise::PathsOfCommandLine(argc, argv);
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication application(qtArgc, argv);
    tallywise::RestartWithoutArguments(application);
    QApplication::setApplicationName(QStringLiteral("Tallywise"));
    // Four parts, as the program file's version record gives it.
    QApplication::setApplicationVersion(QStringLiteral(TALLYWISE_VERSION ".0"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.Tallywise"));
    QIcon icon(QStringLiteral(":/icons/tallywise.png"));
    icon.addFile(QStringLiteral(":/icons/tallywise-256.png"));
    QApplication::setWindowIcon(icon);

    TForm1 form;
    form.show();
    form.openAt(paths);
    return QApplication::exec();
}
