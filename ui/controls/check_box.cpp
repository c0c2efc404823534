#include "ui/controls/check_box.h"

#include "ui/controls/bit_btn.h"
#include "ui/controls/key_press_character.h"

#include <QEvent>
#include <QKeyEvent>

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

void CheckBox::keyPressEvent(QKeyEvent* event)
{
    Q_EMIT KeyPress(KeyPressCharacter(*event));
    QCheckBox::keyPressEvent(event);
}

}  // namespace tallywise
