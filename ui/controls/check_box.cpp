#include "ui/controls/check_box.h"

#include <QEvent>

namespace tallywise {

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
}

bool CheckBox::event(QEvent* event)
{
    if (event->type() == QEvent::Shortcut && isEnabled())
        setFocus(Qt::ShortcutFocusReason);
    return QCheckBox::event(event);
}

}  // namespace tallywise
