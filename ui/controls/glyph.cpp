/*
 * Builds one icon from two image resources, so Qt swaps the picture when the button is disabled.
 */
#include "ui/controls/glyph.h"

namespace tallywise {

QIcon Glyph(const QString& name)
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/buttons/%1.png").arg(name), {}, QIcon::Normal);
    icon.addFile(QStringLiteral(":/buttons/%1-disabled.png").arg(name), {}, QIcon::Disabled);
    return icon;
}

}  // namespace tallywise
