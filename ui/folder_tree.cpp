#include "ui/folder_tree.h"

#include "ui/controls/wait_cursor.h"
#include "ui/error_guard.h"
#include "ui/file_list_box.h"
#include "ui/rules/folder_reads.h"
#include "ui/rules/name_encoding.h"

#include <QHeaderView>
#include <QStandardItemModel>

namespace tallywise {
namespace {

constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kMayHaveSubfoldersRole = Qt::UserRole + 2;

// Shows an expand button on a node whose sub-folders are not read yet but may exist.
class FolderModel : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;

    bool hasChildren(const QModelIndex& parent) const override
    {
        return QStandardItemModel::hasChildren(parent) ||
            (parent.isValid() && parent.data(kMayHaveSubfoldersRole).toBool());
    }
};

}  // namespace

FolderTree::FolderTree(FileListBox* fileList, QWidget* parent)
    : QTreeView(parent), m_fileList(fileList), m_model(new FolderModel(this))
{
    setModel(m_model);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIndentation(19);
    setUniformRowHeights(true);
    header()->setStretchLastSection(true);
    // Expansion and selection come from the user or from the tree itself, inside Qt's
    // event handling, so their read errors end in the error box here.
    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { RunGuarded(window(), [&] { expandNode(index); }); });
    // Selection, not the current index: focus alone makes a node current without selecting it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { RunGuarded(window(), [&] { selectionMoved(); }); });
}

void FolderTree::setRootDirectory(const std::string& root)
{
    if (root == m_root)
        return;
    const WaitCursor wait;
    m_root = root;
    {
        const QSignalBlocker quiet(selectionModel());
        m_model->clear();
    }
    fillChildren(m_model->invisibleRootItem(), m_root);
    m_fileList->setListFolder(selectedFolder());
}

QStandardItem* FolderTree::selectedItem() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? nullptr : m_model->itemFromIndex(selected.front());
}

std::string FolderTree::selectedFolder() const
{
    const QStandardItem* item = selectedItem();
    return item ? item->data(kPathRole).toByteArray().toStdString() : m_root;
}

QString FolderTree::selectedCaption() const
{
    const QStandardItem* item = selectedItem();
    return item ? item->text() : QString();
}

void FolderTree::fillChildren(QStandardItem* parent, const std::string& folder)
{
    for (const FolderNode& node : ReadSubfolders(folder)) {
        auto* item = new QStandardItem(DecodedText(node.ShownName));
        item->setData(QByteArray::fromStdString(node.FullPath), kPathRole);
        item->setData(node.MayHaveSubfolders, kMayHaveSubfoldersRole);
        parent->appendRow(item);
    }
}

void FolderTree::expandNode(const QModelIndex& index)
{
    QStandardItem* item = m_model->itemFromIndex(index);
    if (!item)
        return;
    const WaitCursor wait;
    // The button follows what is found; a folder that cannot be read keeps none.
    item->removeRows(0, item->rowCount());
    item->setData(false, kMayHaveSubfoldersRole);
    fillChildren(item, item->data(kPathRole).toByteArray().toStdString());
    item->setData(item->hasChildren(), kMayHaveSubfoldersRole);
    m_fileList->setListFolder(selectedFolder());
}

void FolderTree::selectionMoved()
{
    m_fileList->setListFolder(selectedFolder());
    Q_EMIT Change();
    if (const QStandardItem* item = selectedItem())
        expand(item->index());
}

}  // namespace tallywise
