#include "ui/listing/file_list_model.h"

#include "engine/companions.h"
#include "platform/path_style.h"
#include "ui/rules/name_encoding.h"

#include <string_view>

namespace tallywise {

FileListModel::FileListModel(QObject* parent)
    : QAbstractTableModel(parent), m_forecastSlices(new QTimer(this))
{
    m_forecastSlices->setInterval(0);
    connect(m_forecastSlices, &QTimer::timeout, this, &FileListModel::forecastSlice);
}

void FileListModel::forecastSlice()
{
    // A slice short enough that a key pressed meanwhile is taken at once.
    constexpr auto kSlice = std::chrono::milliseconds(8);
    try {
        if (m_newNames.forecastOn(m_entries, m_rows, kSlice))
            return;
    } catch (const std::exception&) {
        // Out of memory, say: the rows keep the names foreseen; Preview tells the error.
    }
    m_forecastSlices->stop();
    if (!m_entries.empty())
        Q_EMIT dataChanged(index(0, NewNameColumn), index(rowCount() - 1, NewNameColumn));
}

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
    if ((role != Qt::DisplayRole && role != kOutcomeRole) || !index.isValid() ||
        index.row() >= rowCount())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    switch (index.column()) {
    case NameColumn:
        return role == Qt::DisplayRole ? QVariant(DecodedText(entryAt(index.row()).ShownName))
                                       : QVariant();
    case NewNameColumn: {
        std::optional<NewNames::Shown> shown;
        try {
            shown = m_newNames.lineAt(row, m_entries, m_rows);
        } catch (const std::exception&) {
            // Out of memory, say: the row shows no new name; Preview tells the error.
            return {};
        }
        if (!shown)
            return {};
        if (!shown->forecast && !m_forecastSlices->isActive())
            m_forecastSlices->start();
        const PreviewLines::Line* line = &shown->line;
        if (role == kOutcomeRole)
            return static_cast<int>(line->Outcome);
        // The new name and its mark: the line without " <- " and the old name.
        std::string text(line->Text.substr(0, line->ShownNewSize));
        text.append(line->Text.substr(line->MarkStart));
        return DecodedText(text);
    }
    case DateColumn:
        if (!IsDateOrder(m_order) || m_dates == nullptr || role != Qt::DisplayRole)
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
    case NewNameColumn:
        return QStringLiteral("New name");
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
    m_newNames.setOrder();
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

void FileListModel::setNewNameOptions(const RenameOptions& options)
{
    m_newNames.setOptions(options);
    newNamesChanged();
}

void FileListModel::setRowsSelected(int first, int last, bool selected)
{
    m_newNames.setSelected(static_cast<std::size_t>(first), static_cast<std::size_t>(last),
                           selected, m_rows);
    newNamesChanged();
}

void FileListModel::newNamesChanged()
{
    // One change of the whole column, told once the event that made it is done, for all
    // the changes it made: a view repaints what it shows, and asks only for that. Select All
    // then returns at once, and the names in sight are made as the list paints.
    if (m_newNamesChangePosted)
        return;
    m_newNamesChangePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_newNamesChangePosted = false;
            if (!m_entries.empty())
                Q_EMIT dataChanged(index(0, NewNameColumn), index(rowCount() - 1, NewNameColumn));
        },
        Qt::QueuedConnection);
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
        m_newNames.reset(0, nullptr);
        endResetModel();
        throw;
    }
    m_newNames.reset(m_entries.size(), m_held);
    endResetModel();
}

}  // namespace tallywise
