#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QTimer;

namespace tallywise {

class Announcer;

// Tells a screen reader the count of selected files that a label shows, once a selection
// by the user has settled: when it differs from the count told last, or when Select All
// asked for it.
class SelectionCountTeller : public QObject {
    Q_OBJECT

public:
    // count is the label whose accessible name words the count.
    SelectionCountTeller(QLabel* count, Announcer* announcer);

    // The user changed the selection: the count is told once the changes stop.
    void userSelected();
    // Select All was pressed: its count is told, whatever it was.
    void selectAllPressed();

private:
    void tell();

    QLabel* m_count;
    Announcer* m_announcer;
    QTimer* m_settles;
    QString m_told;
    bool m_toldAnyway = false;
};

}  // namespace tallywise
