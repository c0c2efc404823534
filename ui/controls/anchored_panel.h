#pragma once

#include <QFrame>
#include <QRect>
#include <QSize>

#include <vector>

namespace tallywise {

// A panel whose children keep their distances to the edges they are anchored to, as they
// were laid out for the panel's design size; a child anchored to both opposite edges
// stretches with the panel.
class AnchoredPanel : public QFrame {
    Q_OBJECT

public:
    AnchoredPanel(QSize designSize, QWidget* parent);

    // Keeps child's design bounds (its geometry now) at the given edges of the panel.
    void anchor(QWidget* child, Qt::Edges edges);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Anchor {
        QWidget* child;
        QRect design;
        Qt::Edges edges;
    };

    QSize m_designSize;
    std::vector<Anchor> m_anchors;
};

}  // namespace tallywise
