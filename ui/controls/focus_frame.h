#pragma once

#include <QObject>

class QFrame;

namespace tallywise {

// Draws the style's focused line-edit outline on a frame while the frame has the focus. A
// read-only text pane shows no caret, and the style marks no focus on a plain frame, so
// without it nothing on screen tells that the pane has the focus. The outline is drawn over
// the frame after the frame has painted; it belongs to the frame and goes with it.
class FocusFrame : public QObject {
public:
    explicit FocusFrame(QFrame* frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* m_frame;
    bool m_painting = false;
};

}  // namespace tallywise
