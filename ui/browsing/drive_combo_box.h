#pragma once

#include "ui/listing/drive_entries.h"

#include <QComboBox>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tallywise {

// The drive selector. Its entries are read when it is made, and the entry holding the
// working folder is selected then without a Change. Where volumes come and go
// (DriveEntriesReadOnOpen) the entries are read again each time the list opens; the chosen
// entry stays chosen while an entry with its path remains, and opening raises no Change. Change
// follows every choice the user makes with the mouse or the keyboard, also of the entry already
// chosen; Esc chooses the first entry.
class DriveComboBox : public QComboBox {
    Q_OBJECT

public:
    using EntrySource = std::function<std::vector<DriveEntry>()>;

    explicit DriveComboBox(QWidget* parent);

    // The folder the tree shows for the selected entry, where the host has one.
    std::optional<std::string> selectedRoot() const;
    // Selects the entry that holds folder (StartDriveIndex), or none, without a Change.
    void selectEntryFor(const std::string& folder);

    // Takes the entries from source from now on, at once; the selector starts with the
    // running system's (ReadDriveEntries). The chosen entry stays chosen while an entry with
    // its path remains, without a Change.
    void setEntrySource(EntrySource source);

    void showPopup() override;

Q_SIGNALS:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void readEntries();

    EntrySource m_source = ReadDriveEntries;
    std::vector<DriveEntry> m_entries;
};

}  // namespace tallywise
