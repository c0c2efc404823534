#pragma once

#include "ui/rules/drive_entries.h"

#include <QComboBox>

#include <optional>
#include <string>
#include <vector>

namespace tallywise {

// The drive selector. Its entries are read once, when it is made, and the entry holding
// the working folder is selected then without a Change. Change follows every choice the
// user makes with the mouse or the keyboard; Esc chooses the first entry.
class DriveComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit DriveComboBox(QWidget* parent);

    // The folder the tree shows for the selected entry, where the host has one.
    std::optional<std::string> selectedRoot() const;

Q_SIGNALS:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::vector<DriveEntry> m_entries;
};

}  // namespace tallywise
