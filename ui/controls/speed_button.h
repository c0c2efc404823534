#pragma once

#include <QToolButton>

namespace tallywise {

// A flat button that shows only a picture and its hint and never takes the keyboard focus.
class SpeedButton : public QToolButton {
    Q_OBJECT

public:
    SpeedButton(const QString& glyph, const QString& hint, QWidget* parent);
};

}  // namespace tallywise
