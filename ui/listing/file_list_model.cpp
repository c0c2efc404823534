#include "ui/listing/file_list_model.h"

#include "engine/companions.h"
#include "platform/path_style.h"
#include "ui/rules/name_encoding.h"

#include <string_view>

namespace tallywise {

int FileListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    switch (index.column()) {
    case NameColumn:
        return DecodedText(entryAt(index.row()).ShownName);
    case DateColumn:
        if (!IsDateOrder(m_order) || m_dates == nullptr)
            return {};
        return ShownDate((*m_dates)[entryIndex(index.row())], QLocale::system());
    default:
        return {};
    }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn:
        return QStringLiteral("Name");
    case DateColumn:
        return QStringLiteral("Date");
    default:
        return {};
    }
}

void FileListModel::arrange(std::vector<std::uint32_t> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void FileListModel::setOrder(ListOrder order)
{
    m_order = order;
    arrange(order == ListOrder::NumbersByValue ? NumbersByValueOrder(m_entries)
                                               : std::vector<std::uint32_t>{});
}

void FileListModel::setDateOrder(ListOrder order, std::vector<std::optional<FileDate>> dates)
{
    m_order = order;
    m_dates = &(m_keptDates[order] = std::move(dates));
    if (!m_companionsTogether) {
        arrange(DateOrder(*m_dates));
        return;
    }
    std::vector<std::string_view> names;
    names.reserve(m_entries.size());
    for (const FileEntry& entry : m_entries)
        names.push_back(entry.ShownName);
    arrange(DateOrder(*m_dates, SidecarsOf(names, HostPathStyle())));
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
    m_rows.clear();
    m_keptDates.clear();
    m_dates = nullptr;
    m_held.reset();
    // The list's view dates the new entries again (a date order needs a window's progress);
    // until then they stand in name order.
    if (IsDateOrder(m_order))
        m_order = ListOrder::Name;
    try {
        HeldFolderFiles read = ReadHeldFolderFiles(m_listFolder, m_mask);
        m_entries = std::move(read.entries);
        m_held = std::move(read.folder);
        if (m_order == ListOrder::NumbersByValue)
            m_rows = NumbersByValueOrder(m_entries);
    } catch (...) {
        // A folder that cannot be read leaves the list empty, its new folder and mask kept.
        endResetModel();
        throw;
    }
    endResetModel();
}

}  // namespace tallywise
