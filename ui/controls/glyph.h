#pragma once

#include <QIcon>
#include <QString>

namespace tallywise {

// A button picture: the image at ":/buttons/<name>.png" as shown, and its grey twin
// ":/buttons/<name>-disabled.png" while the button is disabled.
QIcon Glyph(const QString& name);

}  // namespace tallywise
