#include "ui/browsing/folder_tree.h"

#include "platform/path_style.h"
#include "ui/browsing/file_list_box.h"
#include "ui/controls/wait_cursor.h"
#include "ui/desktop/error_guard.h"
#include "ui/listing/folder_reads.h"
#include "ui/rules/name_encoding.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTimer>

namespace tallywise {
namespace {

constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kMayHaveSubfoldersRole = Qt::UserRole + 2;
constexpr int kShownNameRole = Qt::UserRole + 3;  // the shown name's bytes

// Shows an expand button on a node whose sub-folders are not read yet but may exist. A
// screen reader hears each folder with its level in the tree ("Photos, level 2"): the tree
// is offered to it as a table, which tells no level of its own.
class FolderModel : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;

    bool hasChildren(const QModelIndex& parent) const override
    {
        return QStandardItemModel::hasChildren(parent) ||
            (parent.isValid() && parent.data(kMayHaveSubfoldersRole).toBool());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::AccessibleTextRole)
            return QStandardItemModel::data(index, role);
        int level = 0;
        for (QModelIndex at = index; at.isValid(); at = at.parent())
            ++level;
        return QStringLiteral("%1, level %2").arg(index.data().toString()).arg(level);
    }
};

// Whether index lies inside the subtree of ancestor, ancestor itself not counted.
bool IsInside(QModelIndex index, const QModelIndex& ancestor)
{
    for (index = index.parent(); index.isValid(); index = index.parent()) {
        if (index == ancestor)
            return true;
    }
    return false;
}

}  // namespace

FolderTree::FolderTree(QWidget* parent) : QTreeView(parent), m_model(new FolderModel(this))
{
    setModel(m_model);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIndentation(19);
    setUniformRowHeights(true);
    // The column is as wide as the widest name shown, so deep or long names scroll sideways
    // instead of being cut off.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setExpandsOnDoubleClick(false);
    // Expansion and selection come from the user or from the tree itself, inside Qt's
    // event handling, so their read errors end in the error box here.
    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { RunGuarded(window(), [&] { expandNode(index); }); });
    connect(this, &QTreeView::collapsed, this, &FolderTree::nodeCollapsed);
    connect(this, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { expand(index); });
    // Selection, not the current index: focus alone makes a node current without selecting it.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { RunGuarded(window(), [&] { selectionMoved(); }); });
}

void FolderTree::setFileList(FileListBox* fileList)
{
    m_fileList = fileList;
}

void FolderTree::setRootDirectory(const std::string& root)
{
    if (root == m_root && m_rootRead)
        return;
    const WaitCursor wait;
    m_root = root;
    m_rootRead = false;
    {
        const QSignalBlocker quiet(selectionModel());
        m_model->clear();
    }
    fillChildren(m_model->invisibleRootItem(), m_root);
    m_rootRead = true;
    m_fileList->setListFolder(selectedFolder());
}

bool FolderTree::selectFolder(const std::string& folder)
{
    // The root has no node: the tree then selects nothing, and the list follows to the root.
    if (folder == m_root) {
        selectionModel()->clearSelection();
        return true;
    }
    const PathStyle style = HostPathStyle();
    const auto leadsTo = [&](const std::string& path) {
        return IsAtOrBelowFolder(folder, path, style);
    };
    QStandardItem* parent = m_model->invisibleRootItem();
    for (;;) {
        QStandardItem* next = nullptr;
        for (int row = 0; row < parent->rowCount() && !next; ++row) {
            if (leadsTo(parent->child(row)->data(kPathRole).toByteArray().toStdString()))
                next = parent->child(row);
        }
        if (!next)
            return false;
        if (next->data(kPathRole).toByteArray().toStdString() == folder) {
            setCurrentIndex(next->index());
            scrollTo(next->index());
            return true;
        }
        expand(next->index());  // reads its sub-folders
        parent = next;
    }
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
    return item ? EditableText(item->data(kShownNameRole).toByteArray().toStdString()) : QString();
}

void FolderTree::fillChildren(QStandardItem* parent, const std::string& folder)
{
    for (const FolderNode& node : ReadSubfolders(folder)) {
        auto* item = new QStandardItem(DecodedText(node.ShownName));
        item->setData(QByteArray::fromStdString(node.FullPath), kPathRole);
        item->setData(QByteArray::fromStdString(node.ShownName), kShownNameRole);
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
    // A folder found to have no sub-folders is no open node: a screen reader would call
    // it expanded.
    if (!item->hasChildren())
        collapse(index);
    m_fileList->setListFolder(selectedFolder());
}

void FolderTree::nodeCollapsed(const QModelIndex& index)
{
    const QStandardItem* selected = selectedItem();
    if (selected && IsInside(selected->index(), index)) {
        // A hidden selection would leave the list on a folder the tree no longer shows.
        const QScopedValueRollback keepCollapsed(m_selectingCollapsed, true);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    } else if (IsInside(currentIndex(), index)) {
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
}

void FolderTree::selectionMoved()
{
    m_fileList->setListFolder(selectedFolder());
    Q_EMIT Change();
    const QStandardItem* item = selectedItem();
    if (item && !m_selectingCollapsed)
        expand(item->index());
}

void FolderTree::focusInEvent(QFocusEvent* event)
{
    QTreeView::focusInEvent(event);
    // A screen reader hears the tree's name only; told of the current folder again, it names
    // where the focus landed, as a move within the tree does. The tree itself is told of
    // after this handler; the folder follows a moment later, so that the reader has taken
    // the tree's name and description first (told at once, it drops the description).
    QTimer::singleShot(200, this, [this] {
        if (hasFocus() && currentIndex().isValid())
            currentChanged(currentIndex(), currentIndex());
    });
}

void FolderTree::keyboardSearch(const QString& search)
{
    // The item view times the type-ahead by the clock when each key is handled, so a slow
    // folder read after one typed character made the next one start a new search.
    if (!m_keyClock.isValid())
        m_keyClock.start();
    const qint64 now = m_keyClock.elapsed();
    const qint64 gap = m_keyTime != 0 && m_lastKeyTime != 0
        ? static_cast<qint64>(m_keyTime - m_lastKeyTime)
        : now - m_lastKeyClock;
    const bool continues = !m_typed.isEmpty() && !search.isEmpty() && gap >= 0 &&
        gap <= QApplication::keyboardInputInterval();
    m_lastKeyTime = m_keyTime;
    m_lastKeyClock = now;
    m_typed = continues ? m_typed + search : search;
    if (m_typed.isEmpty() || m_model->rowCount() == 0)
        return;

    // One character typed again and again steps through the names it begins; a new search
    // starts after the current folder; a longer name may still be the current one.
    const bool sameCharacter = m_typed.count(m_typed.back()) == m_typed.size();
    const QString wanted = sameCharacter ? QString(m_typed.back()) : m_typed;
    const QModelIndex first = m_model->index(0, 0);
    QModelIndex start = currentIndex().isValid() ? currentIndex() : first;
    if (currentIndex().isValid() && (!continues || sameCharacter))
        start = indexBelow(start).isValid() ? indexBelow(start) : first;
    QModelIndex at = start;
    do {
        if (at.data().toString().startsWith(wanted, Qt::CaseInsensitive)) {
            setCurrentIndex(at);
            return;
        }
        at = indexBelow(at).isValid() ? indexBelow(at) : first;
    } while (at != start);
}

void FolderTree::keyPressEvent(QKeyEvent* event)
{
    m_keyTime = event->timestamp();
    const int key = event->key();
    if (key != Qt::Key_Plus && key != Qt::Key_Minus && key != Qt::Key_Asterisk) {
        QTreeView::keyPressEvent(event);
        return;
    }
    if (!event->modifiers().testFlag(Qt::KeypadModifier)) {
        // Typed on the main keyboard they are characters of a name, for the search that the
        // item view offers; the tree view would expand or collapse with them first.
        QAbstractItemView::keyPressEvent(event);
        return;
    }
    // One level only: a whole subtree can be endless (links in loops, /proc) and each
    // expansion reads a folder.
    if (currentIndex().isValid()) {
        if (key == Qt::Key_Minus)
            collapse(currentIndex());
        else
            expand(currentIndex());
    }
    event->accept();
}

// Each selection re-reads a folder and rewrites the base name, so only a deliberate press
// selects: not another button, not a drag over rows.
void FolderTree::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        QTreeView::mousePressEvent(event);
    else
        event->accept();
}

void FolderTree::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        QTreeView::mouseMoveEvent(event);
    else
        event->accept();
}

void FolderTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        QTreeView::mouseDoubleClickEvent(event);
    else
        event->accept();
}

QItemSelectionModel::SelectionFlags FolderTree::selectionCommand(const QModelIndex& index,
                                                                 const QEvent* event) const
{
    // The press selects; a release, wherever it ends, adds nothing. And no key or click
    // deselects: the list always shows the selected folder.
    const QItemSelectionModel::SelectionFlags command = QTreeView::selectionCommand(index, event);
    if ((event && event->type() == QEvent::MouseButtonRelease) ||
        command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

}  // namespace tallywise
