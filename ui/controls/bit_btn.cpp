/*
 * A push button that turns its access key and an unmodified Enter into immediate clicks. The
 * access key part is a free function, so that CheckBox can share it.
 */
#include "ui/controls/bit_btn.h"

#include "ui/controls/glyph.h"

#include <QKeyEvent>
#include <QShortcutEvent>

namespace tallywise {

BitBtn::BitBtn(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setIconSize({16, 16});
}

void BitBtn::setGlyph(const QString& name)
{
    m_glyphName = name;
    setIcon(Glyph(name));
}

bool ClickNowOnAccessKey(QAbstractButton* button, QEvent* event)
{
    // An ambiguous key (two controls with one access key) only moves the focus, as Qt does.
    if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous())
        return false;
    // A disabled button ignores click(), yet the key still counts as handled.
    button->click();
    return true;
}

bool BitBtn::event(QEvent* event)
{
    // A handled key stops here; QPushButton would otherwise click a second time.
    return ClickNowOnAccessKey(this, event) || QPushButton::event(event);
}

void BitBtn::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace tallywise
