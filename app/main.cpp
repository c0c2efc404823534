#include "platform/com_guard.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QIcon>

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
    return QApplication::exec();
}
