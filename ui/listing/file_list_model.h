#pragma once

#include "ui/listing/file_dates.h"
#include "ui/listing/folder_reads.h"
#include "ui/listing/list_order.h"
#include "ui/listing/new_names.h"

#include <QAbstractTableModel>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallywise {

// The file list's entries: the files of the list folder that match the mask, in the order
// ReadFolderFiles gives, shown by their decoded names. It re-reads exactly when the folder
// or the mask receives a text that differs from the current one. Rows stand in the list's
// order (ListOrder); ordered by a date, each row also has its date, shown in the locale
// of the system (ShownDate). Selection lives in the
// view, which tells the model what it selects. Each entry is one row, read from the entries
// themselves (no item a file); the columns are named by Column. The new name of a selected
// entry is the one a Preview with the options given would show (NewNames), made for the rows
// a view asks for.
class FileListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The date column is empty but while the list is ordered by a date.
    enum Column { NameColumn, NewNameColumn, DateColumn, ColumnCount };
    // The new name's role in a run, a FileRename::Outcome, in the new name's column.
    static constexpr int kOutcomeRole = Qt::UserRole;

    explicit FileListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The entries in name order, as read.
    const std::vector<FileEntry>& entries() const { return m_entries; }
    // The entry of a row, and its index in entries().
    std::size_t entryIndex(int row) const
    {
        const auto r = static_cast<std::size_t>(row);
        return m_rows.empty() ? r : m_rows[r];
    }
    const FileEntry& entryAt(int row) const { return m_entries[entryIndex(row)]; }

    ListOrder order() const { return m_order; }
    // Puts the rows in an order that needs no date, in a reset.
    void setOrder(ListOrder order);
    // Puts the rows in a date order by dates, one for each entry in name order, in a reset.
    // They are kept, for that order, until the next read.
    void setDateOrder(ListOrder order, std::vector<std::optional<FileDate>> dates);
    // The dates kept for a date order, or nothing.
    const std::vector<std::optional<FileDate>>* keptDates(ListOrder order) const
    {
        const auto kept = m_keptDates.find(order);
        return kept != m_keptDates.end() ? &kept->second : nullptr;
    }
    // Whether a date order puts each sidecar beside its photo (DateOrder with SidecarsOf),
    // as the shots are numbered together; from the next setDateOrder on.
    void setCompanionsTogether(bool together) { m_companionsTogether = together; }
    // The folder the entries were read in, held until the next read (HeldFolder); nothing
    // when no folder is read.
    const std::shared_ptr<const HeldFolder>& heldFolder() const { return m_held; }

    const std::string& listFolder() const { return m_listFolder; }
    // Both throw the folder's read error after the model has taken the new text and
    // emptied.
    void setListFolder(const std::string& folder);
    const QString& mask() const { return m_mask; }
    void setMask(const QString& mask);

    // The options the new names follow from now on.
    void setNewNameOptions(const RenameOptions& options);
    // Rows first to last (inclusive) are selected, or not, from now on.
    void setRowsSelected(int first, int last, bool selected);

private:
    void reread();
    void arrange(std::vector<std::uint32_t> rows);
    // The new names are to be made anew.
    void newNamesChanged();
    void forecastSlice();

    std::vector<FileEntry> m_entries;
    // The entries' indices in list order; empty in name order, which is theirs.
    std::vector<std::uint32_t> m_rows;
    ListOrder m_order = ListOrder::Name;
    // The dates of the entries for each date order read since the folder was.
    std::map<ListOrder, std::vector<std::optional<FileDate>>> m_keptDates;
    const std::vector<std::optional<FileDate>>* m_dates = nullptr;  // of m_order
    bool m_companionsTogether = false;
    std::shared_ptr<const HeldFolder> m_held;
    std::string m_listFolder;
    QString m_mask = QStringLiteral("*.*");
    mutable NewNames m_newNames;  // made as far as data() is asked
    bool m_newNamesChangePosted = false;
    // Forecasts the rows data() could only foresee, a slice each time the window is idle,
    // and tells the column changed when they are done: their marks then show.
    QTimer* m_forecastSlices;
};

}  // namespace tallywise
