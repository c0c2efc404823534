#include "ui/browsing/file_list_box.h"

#include "ui/browsing/one_line_delegate.h"
#include "ui/controls/wait_cursor.h"
#include "ui/listing/file_list_model.h"

#include <QScopeGuard>

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace tallywise {
namespace {

// The list's model, whose entries a screen reader hears with whether each is selected
// ("a.jpg, selected"): the accessibility of Qt 6.4 offers it no selection of a list to ask.
class SpokenSelectionModel : public FileListModel {
public:
    explicit SpokenSelectionModel(QListView* view) : FileListModel(view), m_view(view) { }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::AccessibleTextRole)
            return FileListModel::data(index, role);
        const bool selected = m_view->selectionModel()->isSelected(index);
        return QStringLiteral("%1, %2").arg(FileListModel::data(index, Qt::DisplayRole).toString(),
                                            selected ? QStringLiteral("selected")
                                                     : QStringLiteral("not selected"));
    }

private:
    QListView* m_view;
};

}  // namespace

FileListBox::FileListBox(QWidget* parent)
    : QListView(parent), m_model(new SpokenSelectionModel(this))
{
    setModel(m_model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new OneLineDelegate(this));
}

const std::string& FileListBox::ListFolder() const
{
    return m_model->listFolder();
}

const QString& FileListBox::Mask() const
{
    return m_model->mask();
}

// Runs a change of the model's folder or mask, which may re-read, with the wait cursor up
// and without a Click for the entries it drops.
template <typename Change> void FileListBox::changeListing(Change change)
{
    const WaitCursor wait;
    setUpdatesEnabled(false);
    m_programSelects = true;
    const auto done = qScopeGuard([this] {
        m_programSelects = false;
        setUpdatesEnabled(true);
    });
    change();
}

void FileListBox::setListFolder(const std::string& folder)
{
    changeListing([&] { m_model->setListFolder(folder); });
}

void FileListBox::setMask(const QString& mask)
{
    changeListing([&] { m_model->setMask(mask); });
}

int FileListBox::count() const
{
    return m_model->rowCount();
}

std::vector<bool> FileListBox::selectedRows() const
{
    // Ranges, not indexes: a whole list selected is one range, however long the list.
    std::vector<bool> rows(static_cast<std::size_t>(count()));
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows[static_cast<std::size_t>(row)] = true;
    }
    return rows;
}

int FileListBox::selectedCount() const
{
    const std::vector<bool> rows = selectedRows();
    return static_cast<int>(std::count(rows.begin(), rows.end(), true));
}

void FileListBox::selectAll()
{
    if (count() == 0)
        return;
    m_programSelects = true;
    const auto done = qScopeGuard([this] { m_programSelects = false; });
    selectionModel()->select(QItemSelection(m_model->index(0), m_model->index(count() - 1)),
                             QItemSelectionModel::Select);
}

void FileListBox::selectNames(const std::vector<std::string>& names)
{
    // A file manager may hand over thousands of a big folder's files: each entry is looked
    // up once, and the selection changes once.
    const std::unordered_set<std::string_view> wanted(names.begin(), names.end());
    const auto& entries = m_model->entries();
    QItemSelection selection;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (wanted.count(entries[i].ShownName) != 0) {
            const QModelIndex index = m_model->index(static_cast<int>(i));
            selection.select(index, index);
        }
    }
    if (selection.isEmpty())
        return;
    m_programSelects = true;
    const auto done = qScopeGuard([this] { m_programSelects = false; });
    selectionModel()->select(selection, QItemSelectionModel::Select);
    const QModelIndex first = selection.indexes().front();
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    scrollTo(first);
}

std::vector<CandidateFile> FileListBox::candidates() const
{
    const std::vector<bool> rows = selectedRows();
    const auto& entries = m_model->entries();
    std::vector<CandidateFile> result;
    result.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        result.push_back({entries[i].FullPath, rows[i]});
    return result;
}

const std::shared_ptr<const HeldFolder>& FileListBox::heldFolder() const
{
    return m_model->heldFolder();
}

void FileListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QListView::selectionChanged(selected, deselected);
    if (!m_programSelects && (!selected.isEmpty() || !deselected.isEmpty()))
        Q_EMIT Click();
}

}  // namespace tallywise
