#pragma once

#include <QToolButton>

class QAction;

namespace tallywise {

// A flat button with a caption of its own, access key included, that triggers action and is
// enabled while action is; its hint is action's tool tip. It never takes the keyboard focus,
// so a press by its access key leaves the focus where it was.
class ActionButton : public QToolButton {
    Q_OBJECT

public:
    ActionButton(const QString& caption, QAction* action, QWidget* parent);

protected:
    bool event(QEvent* event) override;
};

}  // namespace tallywise
