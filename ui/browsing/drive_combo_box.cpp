#include "ui/browsing/drive_combo_box.h"

#include "ui/listing/drive_entries.h"
#include "ui/paths/drive_root.h"
#include "ui/rules/name_encoding.h"
#include "ui/rules/shown_text.h"

#include <QDir>
#include <QKeyEvent>

#include <algorithm>
#include <utility>

namespace tallywise {

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent)
{
    readEntries();
    selectEntryFor(EncodedBytes(QDir::toNativeSeparators(QDir::currentPath())));
    connect(this, &QComboBox::activated, this, &DriveComboBox::Change);
}

void DriveComboBox::selectEntryFor(const std::string& folder)
{
    const auto entry = StartDriveIndex(m_entries, folder);
    setCurrentIndex(entry ? static_cast<int>(*entry) : -1);
}

std::optional<std::string> DriveComboBox::selectedRoot() const
{
    const int index = currentIndex();
    if (index < 0)
        return std::nullopt;
    return RootForDriveEntry(m_entries[static_cast<std::size_t>(index)].FullPath);
}

void DriveComboBox::setEntrySource(EntrySource source)
{
    m_source = std::move(source);
    readEntries();
}

void DriveComboBox::showPopup()
{
    if (DriveEntriesReadOnOpen())
        readEntries();
    QComboBox::showPopup();
}

void DriveComboBox::readEntries()
{
    const int chosen = currentIndex();
    const std::string chosenPath =
        chosen < 0 ? std::string() : m_entries[static_cast<std::size_t>(chosen)].FullPath;
    m_entries = m_source();
    clear();
    for (const DriveEntry& entry : m_entries)
        addItem(FormatCharactersMarked(DecodedText(entry.ShownName)));
    const auto kept =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const DriveEntry& entry) {
            return chosen >= 0 && entry.FullPath == chosenPath;
        });
    setCurrentIndex(kept == m_entries.end() ? -1 : static_cast<int>(kept - m_entries.begin()));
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
