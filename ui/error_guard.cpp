#include "ui/error_guard.h"

#include "platform/own_executable.h"
#include "ui/rules/error_box.h"

#include <QMessageBox>

#include <exception>
#include <string>

namespace tallywise {
namespace {

void ShowErrorBox(QWidget* window, const std::string& message)
{
    QMessageBox::critical(window, ApplicationTitle(OwnExecutablePath()),
                          ShownErrorBoxText(message));
}

}  // namespace

void RunGuarded(QWidget* window, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowErrorBox(window, error.what());
    } catch (...) {
        ShowErrorBox(window, "Unknown error");
    }
}

}  // namespace tallywise
