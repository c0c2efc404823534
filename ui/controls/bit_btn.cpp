#include "ui/controls/bit_btn.h"

#include "ui/controls/glyph.h"

#include <QKeyEvent>

namespace tallywise {

BitBtn::BitBtn(const QString& caption, const QString& glyph, QWidget* parent)
    : QPushButton(Glyph(glyph), caption, parent)
{
    setAutoDefault(false);
    setIconSize({16, 16});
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
