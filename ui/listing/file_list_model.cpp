#include "ui/listing/file_list_model.h"

#include "ui/rules/name_encoding.h"

namespace tallywise {

int FileListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return DecodedText(m_entries[static_cast<std::size_t>(index.row())].ShownName);
}

void FileListModel::setListFolder(const std::string& folder)
{
    if (folder == m_listFolder)
        return;
    m_listFolder = folder;
    reread();
}

void FileListModel::setMask(const QString& mask)
{
    if (mask == m_mask)
        return;
    m_mask = mask;
    reread();
}

void FileListModel::reread()
{
    beginResetModel();
    m_entries.clear();
    m_held.reset();
    try {
        HeldFolderFiles read = ReadHeldFolderFiles(m_listFolder, m_mask);
        m_entries = std::move(read.entries);
        m_held = std::move(read.folder);
    } catch (...) {
        // A folder that cannot be read leaves the list empty, its new folder and mask kept.
        endResetModel();
        throw;
    }
    endResetModel();
}

}  // namespace tallywise
