#pragma once

#include <QObject>

class QWidget;

namespace tallywise {

// Keeps a window within its screen's available area when it first shows, as FitWithin
// places it: a window that fits keeps its laid-out place, one that would reach past an
// edge (at a large scale factor, say) is moved in, and one larger than the area is made
// as large as the area. The window is fitted as it shows, with the frame known then, and
// once more when it is first exposed, when the window manager has put its frame round it.
class ScreenFit : public QObject {
    Q_OBJECT

public:
    // Watches window, which owns the ScreenFit.
    explicit ScreenFit(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QWidget* m_window;
};

}  // namespace tallywise
