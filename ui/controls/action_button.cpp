#include "ui/controls/action_button.h"

#include "ui/controls/bit_btn.h"

#include <QAction>

namespace tallywise {

ActionButton::ActionButton(const QString& caption, QAction* action, QWidget* parent)
    : QToolButton(parent)
{
    // Not the action's own button (setDefaultAction): that would show the action's text
    // without its access key, and make the action's key a second claim on the window's.
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    const auto follow = [this, action] {
        setEnabled(action->isEnabled());
        setToolTip(action->toolTip());
    };
    follow();
    connect(action, &QAction::changed, this, follow);
    connect(this, &QToolButton::clicked, action, &QAction::trigger);
}

bool ActionButton::event(QEvent* event)
{
    return ClickNowOnAccessKey(this, event) || QToolButton::event(event);
}

}  // namespace tallywise
