/*
 * A check box whose access key focuses and toggles it at once.
 */
#include "ui/controls/check_box.h"

#include "ui/controls/bit_btn.h"

#include <QEvent>

namespace tallywise {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent)
{
}

bool CheckBox::event(QEvent* event)
{
    // Focus moves first, so click handlers already find it here.
    if (event->type() == QEvent::Shortcut && isEnabled())
        setFocus(Qt::ShortcutFocusReason);
    return ClickNowOnAccessKey(this, event) || QCheckBox::event(event);
}

}  // namespace tallywise
