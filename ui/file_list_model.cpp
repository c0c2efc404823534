/*
 * Serves the entries' names to views as display text. setEntries replaces the whole list between
 * the reset calls, so views drop the indexes they held.
 */
#include "ui/file_list_model.h"

#include <QFile>

namespace tallywise {

int FileListModel::rowCount(const QModelIndex& parent) const
{
    // Entries have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    const std::string& name = m_entries[static_cast<std::size_t>(index.row())].ShownName;
    return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

void FileListModel::setEntries(std::vector<FileEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

}  // namespace tallywise
