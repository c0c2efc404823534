#pragma once

#include <QElapsedTimer>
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
//
// Keys and mouse behave as a file manager's tree: typed characters search by name, "+",
// "-" and "*" from the main keyboard included, and characters typed within the keyboard
// input interval of each other, by the key events' own times, make one name however long
// the folder read after each takes; the keypad's "+" and "*" expand one level
// and its "-" collapses; nothing expands a whole subtree. A left press on a row selects it;
// a double click expands it; nothing deselects the selected folder, and dragging over rows
// or another button selects nothing. Collapsing a folder that holds the selected one
// selects the collapsed folder, without expanding it again. Long names scroll sideways.
class FolderTree : public QTreeView {
    Q_OBJECT

public:
    explicit FolderTree(QWidget* parent = nullptr);

    // The list the tree points at its selected folder; set before the tree is first filled.
    void setFileList(FileListBox* fileList);

    const std::string& RootDirectory() const { return m_root; }
    // Rebuilds the tree when root differs from the current root, or equals it after a
    // rebuild that failed (a volume mounted since can be tried again); throws the read error
    // after the new root is stored and every node removed.
    void setRootDirectory(const std::string& root);

    // Expands the tree from its root down to folder, a full path spelled as the tree spells
    // its folders, and selects it, as walking there does; the root itself selects nothing.
    // False, with the selection as it was, when folder is none of the folders the tree
    // shows below its root.
    bool selectFolder(const std::string& folder);

    // The selected folder's shown name as editable text whose encoded bytes are the name's
    // (EditableText); empty when none is selected.
    QString selectedCaption() const;

    void keyboardSearch(const QString& search) override;

Q_SIGNALS:
    void Change();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    QStandardItem* selectedItem() const;
    std::string selectedFolder() const;
    void fillChildren(QStandardItem* parent, const std::string& folder);
    void expandNode(const QModelIndex& index);
    void nodeCollapsed(const QModelIndex& index);
    void selectionMoved();

    FileListBox* m_fileList = nullptr;
    QStandardItemModel* m_model;
    std::string m_root;
    bool m_rootRead = true;
    bool m_selectingCollapsed = false;

    // The type-ahead: the name typed so far and when its last character came, by the key
    // event's time where the window system gives one, else by this clock.
    QString m_typed;
    quint64 m_keyTime = 0;  // of the key being handled; 0 when unknown
    quint64 m_lastKeyTime = 0;
    QElapsedTimer m_keyClock;
    qint64 m_lastKeyClock = 0;
};

}  // namespace tallywise
