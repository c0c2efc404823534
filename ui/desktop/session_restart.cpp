#include "ui/desktop/session_restart.h"

#include <QGuiApplication>
#include <QSessionManager>

namespace tallywise {
namespace {

void KeepTheProgramAlone(QSessionManager& manager)
{
    manager.setRestartCommand(manager.restartCommand().mid(0, 1));
}

}  // namespace

void RestartWithoutArguments(QGuiApplication& application)
{
    // A session is saved through either request, or both; the restart command is read after.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                     &KeepTheProgramAlone);
    QObject::connect(&application, &QGuiApplication::saveStateRequest, &application,
                     &KeepTheProgramAlone);
}

}  // namespace tallywise
