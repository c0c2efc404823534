#include "ui/controls/speed_button.h"

#include "ui/controls/glyph.h"

namespace tallywise {

SpeedButton::SpeedButton(const QString& glyph, const QString& hint, QWidget* parent)
    : QToolButton(parent)
{
    setIcon(Glyph(glyph));
    setIconSize({16, 16});
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(hint);
}

}  // namespace tallywise
