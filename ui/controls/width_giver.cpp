#include "ui/controls/width_giver.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace tallywise {

WidthGiver::WidthGiver(QWidget* giver, QWidget* taker, int keeps, int floor)
    : QObject(taker), m_giver(giver), m_taker(taker), m_keeps(keeps), m_floor(floor),
      m_chosen(giver->maximumWidth()), m_given(m_chosen)
{
    m_taker->installEventFilter(this);
}

bool WidthGiver::eventFilter(QObject* watched, QEvent* event)
{
    // The layout has placed both when taker is resized: what it lacks or has beyond keeps
    // is known there. The fixed width set here lays them out again, once.
    if (watched == m_taker && event->type() == QEvent::Resize)
        share();
    return QObject::eventFilter(watched, event);
}

void WidthGiver::share()
{
    const int fixed = m_giver->maximumWidth();
    if (fixed != m_given) {
        if (fixed <= m_floor)
            return;  // folded, or made as narrow as it may be: nothing to give
        m_chosen = fixed;
    }
    const int width = m_giver->width();
    const int wanted =
        std::clamp(width + m_taker->width() - m_keeps, std::min(m_floor, m_chosen), m_chosen);
    if (wanted == width && fixed == m_given)
        return;
    m_given = wanted;
    m_giver->setFixedWidth(wanted);
}

}  // namespace tallywise
