/*
 * Keeps the picture's name beside the icon built from it, so that the property can be read back.
 */
#include "ui/controls/speed_button.h"

#include "ui/controls/glyph.h"

namespace tallywise {

SpeedButton::SpeedButton(QWidget* parent) : QToolButton(parent)
{
    setIconSize({16, 16});
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
}

void SpeedButton::setGlyph(const QString& name)
{
    m_glyphName = name;
    setIcon(Glyph(name));
}

}  // namespace tallywise
