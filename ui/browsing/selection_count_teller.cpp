#include "ui/browsing/selection_count_teller.h"

#include "ui/controls/accessibility/announcer.h"

#include <QLabel>
#include <QTimer>

namespace tallywise {

SelectionCountTeller::SelectionCountTeller(QLabel* count, Announcer* announcer)
    : QObject(count), m_count(count), m_announcer(announcer), m_settles(new QTimer(this))
{
    // Long enough for the keys of a Shift+Down run to come before it ends.
    m_settles->setSingleShot(true);
    m_settles->setInterval(600);
    connect(m_settles, &QTimer::timeout, this, &SelectionCountTeller::tell);
}

void SelectionCountTeller::userSelected()
{
    m_settles->start();
}

void SelectionCountTeller::selectAllPressed()
{
    m_toldAnyway = true;
    m_settles->start();
}

void SelectionCountTeller::tell()
{
    if (m_count->accessibleName() != m_told || m_toldAnyway) {
        m_told = m_count->accessibleName();
        m_announcer->announce(m_told);
    }
    m_toldAnyway = false;
}

}  // namespace tallywise
