#include "ui/desktop/session_restart.h"

#include <QApplication>
#include <QSessionManager>
#include <QtTest>
#include <private/qguiapplication_p.h>

// A session saved while the program runs: Qt's X11 session support has set the restart
// command to the program, "-session" and the session's id before it asks the program to
// commit its data and save its state; the program is restarted with its name alone.
class SessionRestartTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { tallywise::RestartWithoutArguments(*qApp); }

    void aSavedSessionRestartsTheProgramWithoutArguments_data()
    {
        QTest::addColumn<bool>("commitData");
        QTest::newRow("its data committed") << true;
        QTest::newRow("its state saved") << false;
    }

    void aSavedSessionRestartsTheProgramWithoutArguments()
    {
        QFETCH(bool, commitData);
        QGuiApplicationPrivate* application = QGuiApplicationPrivate::instance();
        QSessionManager& manager = *application->session_manager;
        manager.setRestartCommand({QStringLiteral("/usr/bin/tallywise"), QStringLiteral("-session"),
                                   QStringLiteral("10d1a_1700000000_1")});
        if (commitData)
            application->commitData();
        else
            application->saveState();
        QCOMPARE(manager.restartCommand(), QStringList{QStringLiteral("/usr/bin/tallywise")});
    }
};

QTEST_MAIN(SessionRestartTest)
#include "session_restart_test.moc"
