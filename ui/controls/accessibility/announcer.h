#pragma once

#include <QWidget>

namespace tallywise {

// Tells a screen reader a result that came without a move of the focus: the outcome of a
// command, a count that changed. Qt 6.4 has no call to announce; a screen reader does speak
// an object of role notification when it becomes showing. The announcer is such an object:
// a child of the window, the size of nothing, that shows itself anew, named with the text,
// for each announcement.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* window);

    // Speaks text through the screen reader, if one listens.
    void announce(const QString& text);
};

}  // namespace tallywise
