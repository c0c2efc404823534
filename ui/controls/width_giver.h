#pragma once

#include <QObject>

class QWidget;

namespace tallywise {

// Two widgets side by side in one layout, where the one of fixed width (a region a
// GripSplitter sizes) gives up width for the other when the window is too narrow for both:
// while taker is narrower than keeps, giver's fixed width shrinks, down to floor, by what
// taker lacks, and it grows back, up to the width it was given last by anyone else, as taker
// has room again. A width set on giver by anyone else (a drag of the splitter) becomes the
// width it grows back to; a giver at floor or narrower (folded) is left alone.
class WidthGiver : public QObject {
    Q_OBJECT

public:
    // Watches taker, which owns the WidthGiver.
    WidthGiver(QWidget* giver, QWidget* taker, int keeps, int floor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void share();

    QWidget* m_giver;
    QWidget* m_taker;
    int m_keeps;
    int m_floor;
    int m_chosen;  // the width giver was given by anyone else
    int m_given;  // the width this set last
};

}  // namespace tallywise
