#include "ui/controls/key_press_character.h"

#include <QKeyEvent>

namespace tallywise {

QChar KeyPressCharacter(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return QChar(key.modifiers() & Qt::ControlModifier ? 10 : 13);
    return key.text().isEmpty() ? QChar() : key.text().front();
}

}  // namespace tallywise
