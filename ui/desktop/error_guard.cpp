#include "ui/desktop/error_guard.h"

#include "platform/own_executable.h"
#include "ui/rules/error_box.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>

#include <exception>
#include <string>

namespace tallywise {
namespace {

// The stop box. Its Ctrl+C copies its text as given, on every system: without the
// line-break chances that let a long path wrap.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(QWidget* window, const std::string& message)
        : QMessageBox(QMessageBox::Critical, ApplicationTitle(OwnExecutablePath()),
                      ShownErrorBoxText(message), QMessageBox::Ok, window)
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy))
            QApplication::clipboard()->setText(WithoutBreakChances(text()));
        else
            QMessageBox::keyPressEvent(event);
    }
};

void ShowErrorBox(QWidget* window, const std::string& message)
{
    ErrorBox(window, message).exec();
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
