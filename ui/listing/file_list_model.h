#pragma once

#include "ui/listing/folder_reads.h"

#include <QAbstractListModel>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace tallywise {

// The file list's entries: the files of the list folder that match the mask, in the order
// ReadFolderFiles gives, shown by their decoded names. It re-reads exactly when the folder
// or the mask receives a text that differs from the current one. Selection lives in the
// view.
class FileListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const std::vector<FileEntry>& entries() const { return m_entries; }
    // The folder the entries were read in, held until the next read (HeldFolder); nothing
    // when no folder is read.
    const std::shared_ptr<const HeldFolder>& heldFolder() const { return m_held; }

    const std::string& listFolder() const { return m_listFolder; }
    // Both throw the folder's read error after the model has taken the new text and
    // emptied.
    void setListFolder(const std::string& folder);
    const QString& mask() const { return m_mask; }
    void setMask(const QString& mask);

private:
    void reread();

    std::vector<FileEntry> m_entries;
    std::shared_ptr<const HeldFolder> m_held;
    std::string m_listFolder;
    QString m_mask = QStringLiteral("*.*");
};

}  // namespace tallywise
