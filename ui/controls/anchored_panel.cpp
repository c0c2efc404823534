#include "ui/controls/anchored_panel.h"

#include <QResizeEvent>

namespace tallywise {

AnchoredPanel::AnchoredPanel(QSize designSize, QWidget* parent)
    : QFrame(parent), m_designSize(designSize)
{
}

void AnchoredPanel::anchor(QWidget* child, Qt::Edges edges)
{
    m_anchors.push_back({child, child->geometry(), edges});
}

void AnchoredPanel::resizeEvent(QResizeEvent* event)
{
    const int dw = width() - m_designSize.width();
    const int dh = height() - m_designSize.height();
    for (const Anchor& a : m_anchors) {
        QRect r = a.design;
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
