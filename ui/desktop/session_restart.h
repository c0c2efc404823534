#pragma once

class QGuiApplication;

namespace tallywise {

// Has a session manager that saves the session start the program again with no argument
// but its own name. Qt's X11 session support asks to be restarted with "-session" and the
// session's id, which the program, taking every argument as a path to open, would open.
void RestartWithoutArguments(QGuiApplication& application);

}  // namespace tallywise
