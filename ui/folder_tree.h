#pragma once

#include <QTreeView>

#include <string>

class QStandardItem;
class QStandardItemModel;

namespace tallywise {

class FileListBox;

// The read-only folder tree. Its top level is RootDirectory's sub-folders (the root has no
// node); a node's children are read anew each time it is expanded, and its expand button
// then follows whether any were found. Selecting a folder expands it. After every change
// of the selection, rebuild and expansion it points the file list at the selected folder,
// or at the root when none is selected; Change follows a selection change, after that.
class FolderTree : public QTreeView {
    Q_OBJECT

public:
    FolderTree(FileListBox* fileList, QWidget* parent);

    const std::string& RootDirectory() const { return m_root; }
    // Rebuilds the tree when root differs from the current root; throws the read error
    // after the new root is stored and every node removed.
    void setRootDirectory(const std::string& root);

    // The selected folder's shown name; empty when none is selected.
    QString selectedCaption() const;

Q_SIGNALS:
    void Change();

private:
    QStandardItem* selectedItem() const;
    std::string selectedFolder() const;
    void fillChildren(QStandardItem* parent, const std::string& folder);
    void expandNode(const QModelIndex& index);
    void selectionMoved();

    FileListBox* m_fileList;
    QStandardItemModel* m_model;
    std::string m_root;
};

}  // namespace tallywise
