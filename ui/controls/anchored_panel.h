#pragma once

#include <QFrame>
#include <QRect>
#include <QSize>

#include <vector>

namespace tallywise {

// A panel whose children keep their distances to the edges they are anchored to, as they
// were laid out for the panel's DesignSize; a child anchored to both opposite edges
// stretches with the panel. A child is anchored by its "Anchors" property, a set of
// Qt::Edge values (as a form sets it); the children and their design bounds are taken when
// the panel is first resized, so a form sets them up before the panel shows.
class AnchoredPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QSize DesignSize READ DesignSize WRITE setDesignSize)

public:
    explicit AnchoredPanel(QWidget* parent = nullptr);

    QSize DesignSize() const { return m_designSize; }
    void setDesignSize(QSize size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Anchor {
        QWidget* child;
        QRect design;
        Qt::Edges edges;
    };

    void readAnchors();

    QSize m_designSize;
    std::vector<Anchor> m_anchors;
    bool m_anchorsRead = false;
};

}  // namespace tallywise
