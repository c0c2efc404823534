/*
 * Places anchored children from a record of their design bounds, taken once at the first resize.
 * Each resize works from that record and the panel's difference from its design size, so changes
 * never add up.
 */
#include "ui/controls/anchored_panel.h"

#include <QResizeEvent>

namespace tallywise {

AnchoredPanel::AnchoredPanel(QWidget* parent) : QFrame(parent)
{
}

void AnchoredPanel::setDesignSize(QSize size)
{
    m_designSize = size;
}

void AnchoredPanel::readAnchors()
{
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant edges = child->property("Anchors");
        if (edges.isValid())
            m_anchors.push_back({child, child->geometry(), Qt::Edges::fromInt(edges.toInt())});
    }
    m_anchorsRead = true;
}

void AnchoredPanel::resizeEvent(QResizeEvent* event)
{
    if (!m_anchorsRead)
        readAnchors();
    const int dw = width() - m_designSize.width();
    const int dh = height() - m_designSize.height();
    for (const Anchor& a : m_anchors) {
        QRect r = a.design;
        // With a design width of 200 and a panel now 260 wide, dw is 60: a child at 150, 40 wide,
        // moves to 210, or widens to 100 if anchored left too.
        if (a.edges & Qt::RightEdge) {
            if (a.edges & Qt::LeftEdge)
                r.setWidth(r.width() + dw);
            else
                r.moveLeft(r.left() + dw);
        }
        if (a.edges & Qt::BottomEdge) {
            if (a.edges & Qt::TopEdge)
                r.setHeight(r.height() + dh);
            else
                r.moveTop(r.top() + dh);
        }
        a.child->setGeometry(r);
    }
    QFrame::resizeEvent(event);
}

}  // namespace tallywise
