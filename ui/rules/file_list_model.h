#pragma once

#include "ui/rules/folder_reads.h"

#include <QAbstractListModel>

#include <vector>

namespace tallywise {

// The file list's entries, shown by their decoded names. Selection lives in the view.
class FileListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const std::vector<FileEntry>& entries() const { return m_entries; }
    void setEntries(std::vector<FileEntry> entries);

private:
    std::vector<FileEntry> m_entries;
};

}  // namespace tallywise
