#include "ui/controls/grip_splitter.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cstdlib>

namespace tallywise {

namespace {

constexpr int kBarWidth = 8;
// Serves three ends: the least width of the resized side, the width at which it snaps shut, and
// the room kept for the neighbour.
constexpr int kMinSize = 30;
constexpr int kGripSize = 120;
constexpr int kCollapsedSize = 1;

// A small solid triangle, 3 pixels wide and 5 high, whose tip points left or right.
void DrawArrow(QPainter& painter, int centreX, int top, bool pointsLeft, const QColor& colour)
{
    // Each column is one pixel from the last and two pixels taller: heights 1, 3 and 5, starting
    // at the tip.
    for (int i = 0; i < 3; ++i) {
        const int column = pointsLeft ? centreX - 1 + i : centreX + 1 - i;
        painter.fillRect(column, top + 2 - i, 1, 2 * i + 1, colour);
    }
}

}  // namespace

GripSplitter::GripSplitter(QWidget* parent) : QWidget(parent), m_dragLine(new QWidget(parent))
{
    setFixedWidth(kBarWidth);
    setCursor(Qt::SplitHCursor);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves arrive only while a button is down, and the grip could not light up
    // under a resting pointer.
    setMouseTracking(true);

    // The line is a see-through child of the parent filled with a pattern brush, so the
    // content below shows between its dots. It stays out of the parent's layout.
    m_dragLine->setObjectName(QStringLiteral("GripSplitterDragLine"));
    m_dragLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dragLine->setAutoFillBackground(true);
    QPalette linePalette = m_dragLine->palette();
    linePalette.setBrush(QPalette::Window,
                         QBrush(linePalette.color(QPalette::WindowText), Qt::Dense4Pattern));
    m_dragLine->setPalette(linePalette);
    m_dragLine->hide();
}

GripSplitter::GripSplitter(QWidget* resized, QWidget* neighbour, QWidget* parent)
    : GripSplitter(parent)
{
    m_resized = resized;
    m_neighbour = neighbour;
}

void GripSplitter::setResized(const QString& name)
{
    m_resizedName = name;
    // Dropping the pointer makes findSides() look the new name up; it also discards a widget given
    // to the constructor.
    m_resized = nullptr;
}

void GripSplitter::setNeighbour(const QString& name)
{
    m_neighbourName = name;
    m_neighbour = nullptr;
}

void GripSplitter::findSides()
{
    const auto sibling = [this](const QString& name) {
        return parentWidget()->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
    };
    if (!m_resized)
        m_resized = sibling(m_resizedName);
    if (!m_neighbour)
        m_neighbour = sibling(m_neighbourName);
}

QRect GripSplitter::gripRect() const
{
    // In a bar 400 high the grip spans 140 to 259. In one lower than 120 the top is negative and
    // the grip covers the whole bar.
    return QRect(0, (height() - kGripSize) / 2, width(), kGripSize);
}

int GripSplitter::sizeForOffset(int dx) const
{
    // With an old width of 200 and a neighbour of 300, m_maxSize is 470: an offset of 400 gives
    // 470, and one of -175 gives 25, raised to 30 and so returned as 0.
    int size = m_oldSize + dx;
    if (size < kMinSize)
        size = kMinSize;
    else if (size > m_maxSize)
        size = m_maxSize;
    // Snap: a region dragged down to its minimum closes completely.
    return size <= kMinSize ? 0 : size;
}

void GripSplitter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect grip = gripRect();
    if (m_gripHovered)
        painter.fillRect(grip, palette().brush(QPalette::Base));

    const int centreX = width() / 2;
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    for (int y = grip.top() + 12; y + 2 <= grip.bottom() - 11; y += 4) {
        // The dark square is drawn second and covers one corner of the light one, which leaves a
        // highlight at the lower right of each dot.
        painter.fillRect(centreX, y + 1, 2, 2, light);
        painter.fillRect(centreX - 1, y, 2, 2, dark);
    }

    // The arrows point the way the next grip click moves the bar.
    const QColor arrow = palette().color(QPalette::WindowText);
    DrawArrow(painter, centreX, grip.top() + 3, !m_collapsed, arrow);
    DrawArrow(painter, centreX, grip.bottom() - 7, !m_collapsed, arrow);
}

void GripSplitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_mode != Mode::Idle) {
        event->ignore();
        return;
    }
    findSides();
    const QPoint pos = event->position().toPoint();
    m_pressX = pos.x();
    m_oldSize = m_resized->width();
    // Starting from the old width means that a press released without a move changes nothing.
    m_newSize = m_oldSize;
    // The two widths share a fixed total, so the limit is that total less the neighbour's minimum.
    m_maxSize = m_oldSize + m_neighbour->width() - kMinSize;
    if (gripRect().contains(pos))
        m_mode = Mode::GripPressed;
    else
        startDrag();
}

void GripSplitter::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const int dx = pos.x() - m_pressX;
    switch (m_mode) {
    case Mode::Idle:
        setGripHovered(gripRect().contains(pos));
        return;
    case Mode::GripPressed:
        // Small jitter during a click on the grip does not turn it into a drag.
        if (std::abs(dx) < QApplication::startDragDistance())
            return;
        // From here the gesture stays a drag, even if the pointer returns to where it was pressed.
        startDrag();
        break;
    case Mode::Dragging:
        break;
    case Mode::Cancelled:
        return;
    }
    m_newSize = sizeForOffset(dx);
    moveDragLine();
}

void GripSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    switch (m_mode) {
    case Mode::Idle:
        return;
    case Mode::GripPressed:
        toggleCollapse();
        break;
    case Mode::Dragging:
        endDrag();
        // A drag that ends at the old width keeps the collapsed state as it was. Dragging a
        // collapsed side from 1 to 100 pixels opens it and enables it again.
        if (m_newSize != m_oldSize) {
            m_resized->setFixedWidth(m_newSize);
            m_collapsed = false;
            m_resized->setEnabled(true);
            update();
        }
        break;
    case Mode::Cancelled:
        break;
    }
    m_mode = Mode::Idle;
    setGripHovered(gripRect().contains(event->position().toPoint()));
}

void GripSplitter::keyPressEvent(QKeyEvent* event)
{
    if (m_mode == Mode::Dragging && event->key() == Qt::Key_Escape) {
        endDrag();
        // The button is still down, so this mode ignores further moves until the release returns
        // the bar to Idle. The width needs no undoing, since only the release sets it.
        m_mode = Mode::Cancelled;
        return;
    }
    event->ignore();
}

void GripSplitter::leaveEvent(QEvent*)
{
    setGripHovered(false);
}

void GripSplitter::startDrag()
{
    m_mode = Mode::Dragging;
    // The bar has no focus, so it takes the keyboard while dragging to see Esc.
    grabKeyboard();
    moveDragLine();
    m_dragLine->raise();
    m_dragLine->show();
}

void GripSplitter::moveDragLine()
{
    // The line sits where the bar would land: with the bar at 200 and the width going from 200 to
    // 150, it stands at 150.
    m_dragLine->setGeometry(x() + m_newSize - m_oldSize, y(), width(), height());
}

void GripSplitter::endDrag()
{
    m_dragLine->hide();
    releaseKeyboard();
}

void GripSplitter::setGripHovered(bool hovered)
{
    if (hovered == m_gripHovered)
        return;
    m_gripHovered = hovered;
    update(gripRect());
}

void GripSplitter::setGripToolTip(const QString& tip)
{
    m_gripToolTip = tip;
    setAccessibleDescription(tip);
}

bool GripSplitter::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    // Passing the grip's rectangle makes Qt hide the tip once the pointer leaves the grip, though
    // it may still be on the bar.
    if (!m_gripToolTip.isEmpty() && gripRect().contains(help->pos()))
        QToolTip::showText(help->globalPos(), m_gripToolTip, this, gripRect());
    else
        QToolTip::hideText();
    return true;
}

void GripSplitter::toggleCollapse()
{
    findSides();
    if (!m_resized)
        return;
    if (m_collapsed) {
        m_resized->setFixedWidth(m_restoreSize);
    } else {
        // The width must be saved before the next line overwrites it.
        m_restoreSize = m_resized->width();
        m_resized->setFixedWidth(kCollapsedSize);
    }
    m_collapsed = !m_collapsed;
    // A folded side shows nothing, so nothing in it may take the focus or the keys.
    m_resized->setEnabled(!m_collapsed);
    update();
}

void GripSplitter::toggleCollapseKeepingFocus()
{
    findSides();
    if (!m_resized)
        return;
    QWidget* focused = QApplication::focusWidget();
    const bool focusInside = focused && m_resized->isAncestorOf(focused);
    toggleCollapse();
    if (m_collapsed) {
        if (focusInside && m_neighbour) {
            m_focusBeforeCollapse = focused;
            m_neighbour->setFocus(Qt::OtherFocusReason);
        }
    } else {
        if (m_focusBeforeCollapse)
            m_focusBeforeCollapse->setFocus(Qt::OtherFocusReason);
        m_focusBeforeCollapse = nullptr;
    }
}

}  // namespace tallywise
