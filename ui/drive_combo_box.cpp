#include "ui/drive_combo_box.h"

#include "ui/rules/drive_entries.h"
#include "ui/rules/drive_root.h"
#include "ui/rules/name_encoding.h"

#include <QDir>
#include <QKeyEvent>

namespace tallywise {

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent), m_entries(ReadDriveEntries())
{
    for (const DriveEntry& entry : m_entries)
        addItem(entry.ShownName);
    const auto start = StartDriveIndex(m_entries, EncodedBytes(QDir::currentPath()));
    setCurrentIndex(start ? static_cast<int>(*start) : -1);
    connect(this, &QComboBox::activated, this, &DriveComboBox::Change);
}

std::optional<std::string> DriveComboBox::selectedRoot() const
{
    const int index = currentIndex();
    if (index < 0)
        return std::nullopt;
    return RootForDriveEntry(m_entries[static_cast<std::size_t>(index)].FullPath);
}

void DriveComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && count() > 0) {
        setCurrentIndex(0);
        Q_EMIT Change();
        return;
    }
    QComboBox::keyPressEvent(event);
}

}  // namespace tallywise
