#include "ui/controls/bit_btn.h"

#include "ui/controls/glyph.h"

#include <QKeyEvent>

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
