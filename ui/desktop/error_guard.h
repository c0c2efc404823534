#pragma once

#include <functional>

class QWidget;

namespace tallywise {

// Runs handler and turns any exception it raises into the error box: the message (see
// ErrorBoxText), the application title as caption, a stop icon and one OK button. The
// exception goes no further, so the window carries on.
void RunGuarded(QWidget* window, const std::function<void()>& handler);

}  // namespace tallywise
