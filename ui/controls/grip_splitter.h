#pragma once

#include <QPointer>
#include <QWidget>

namespace tallywise {

// A vertical bar, 8 pixels wide, that resizes the widget at its left by setting that
// widget's fixed width. A drag shows a hatched line over the parent and applies the new
// width on release; Esc cancels it. A drag keeps the resized widget at least 30 pixels
// wide, or closes it completely when it ends at 30 pixels or less, and never leaves the
// neighbour at the right less than 30 pixels. A click on the grip in the middle of the
// bar collapses the resized widget to 1 pixel; the next grip click restores the width it
// had. The bar never takes the keyboard focus.
class GripSplitter : public QWidget {
    Q_OBJECT
    // The two sides named as the parent's children, as a form sets them; they are looked
    // up when the bar is first pressed, so they may be made after it.
    Q_PROPERTY(QString Resized READ resizedName WRITE setResized)
    Q_PROPERTY(QString Neighbour READ neighbourName WRITE setNeighbour)

public:
    // The sides come from Resized and Neighbour. parent must not be null: the drag line is
    // drawn over it.
    explicit GripSplitter(QWidget* parent);
    // resized is the widget left of the bar whose fixed width the bar sets; neighbour is
    // the widget right of the bar that takes the room left over. Both are laid out beside
    // the bar in parent.
    GripSplitter(QWidget* resized, QWidget* neighbour, QWidget* parent);

    QString resizedName() const { return m_resizedName; }
    void setResized(const QString& name);
    QString neighbourName() const { return m_neighbourName; }
    void setNeighbour(const QString& name);

    // Collapses the resized widget, or restores the width it had, as a click on the grip.
    // The collapsed widget is disabled, so that Tab passes it by.
    void toggleCollapse();
    // The same from the keyboard: a focus inside the widget it collapses moves to the
    // neighbour, and comes back to where it was when the widget is restored.
    void toggleCollapseKeepingFocus();
    bool isCollapsed() const { return m_collapsed; }
    // The tip shown while the pointer rests on the grip, the one part a click acts on;
    // assistive technology reads it as the bar's description.
    void setGripToolTip(const QString& tip);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum class Mode { Idle, GripPressed, Dragging, Cancelled };

    QRect gripRect() const;
    int sizeForOffset(int dx) const;
    void startDrag();
    void moveDragLine();
    void endDrag();
    void setGripHovered(bool hovered);
    void findSides();

    QWidget* m_resized = nullptr;
    QWidget* m_neighbour = nullptr;
    QString m_resizedName;
    QString m_neighbourName;
    QString m_gripToolTip;
    QWidget* m_dragLine;
    Mode m_mode = Mode::Idle;
    int m_pressX = 0;
    int m_oldSize = 0;
    int m_maxSize = 0;
    int m_newSize = 0;
    bool m_gripHovered = false;
    bool m_collapsed = false;
    int m_restoreSize = 0;
    QPointer<QWidget> m_focusBeforeCollapse;
};

}  // namespace tallywise
