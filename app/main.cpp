#include "platform/com_guard.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    const tallywise::ComGuard com;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallywise"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.2.0"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.Tallywise"));
    QIcon icon(QStringLiteral(":/icons/tallywise.png"));
    icon.addFile(QStringLiteral(":/icons/tallywise-256.png"));
    QApplication::setWindowIcon(icon);

    TForm1 form;
    form.show();
    return QApplication::exec();
}
