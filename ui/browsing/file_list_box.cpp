#include "ui/browsing/file_list_box.h"

#include "ui/browsing/list_dating.h"
#include "ui/browsing/one_line_delegate.h"
#include "ui/controls/wait_cursor.h"
#include "ui/listing/file_list_model.h"
#include "ui/pane/line_marks.h"

#include <QHeaderView>
#include <QPainter>
#include <QScopeGuard>

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace tallywise {
namespace {

// The list's model, whose entries a screen reader hears with their date when the list
// is ordered by one, whether each is selected and its new name ("a.jpg, selected, becomes
// Trip 1.jpg"): the accessibility of Qt 6.4 offers it no selection of a list to ask, and a row's
// other cells are not heard with its name.
class SpokenSelectionModel : public FileListModel {
public:
    explicit SpokenSelectionModel(QAbstractItemView* view) : FileListModel(view), m_view(view) { }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::AccessibleTextRole || index.column() != NameColumn)
            return FileListModel::data(index, role);
        const bool selected = m_view->selectionModel()->isSelected(index);
        QString spoken = FileListModel::data(index, Qt::DisplayRole).toString();
        if (IsDateOrder(order()))
            spoken += QStringLiteral(", ") + index.siblingAtColumn(DateColumn).data().toString();
        spoken = QStringLiteral("%1, %2").arg(
            spoken, selected ? QStringLiteral("selected") : QStringLiteral("not selected"));
        const QString newName =
            FileListModel::data(index.siblingAtColumn(NewNameColumn), Qt::DisplayRole).toString();
        if (!newName.isEmpty())
            spoken += QStringLiteral(", becomes ") + newName;
        return spoken;
    }

private:
    QAbstractItemView* m_view;
};

// Each line on one line; a new name that Apply would refuse, or that only Apply can tell,
// stands out as its line in the result pane does.
class NewNameDelegate : public OneLineDelegate {
public:
    using OneLineDelegate::OneLineDelegate;

    // A marked new name keeps its mark on a selected row too: every row that has a new name is
    // selected, and the row's other cells show that it is.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const QVariant outcome = index.data(FileListModel::kOutcomeRole);
        const auto kind = static_cast<FileRename::Outcome>(outcome.toInt());
        if (!outcome.isValid() || kind == FileRename::Outcome::Renamed)
            return OneLineDelegate::paint(painter, option, index);
        const LineMark mark = kind == FileRename::Outcome::Refused ? RefusedMark(option.palette)
                                                                   : UncertainMark(option.palette);
        QStyleOptionViewItem marked = option;
        marked.state &= ~QStyle::State_Selected;
        marked.palette.setColor(QPalette::Text, mark.text);
        painter->fillRect(option.rect, mark.background);
        OneLineDelegate::paint(painter, marked, index);
    }
};

}  // namespace

FileListBox::FileListBox(QWidget* parent)
    : QTreeView(parent), m_model(new SpokenSelectionModel(this))
{
    setModel(m_model);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // A flat list: no branches to draw, every row as high as the first.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The name and the new name share the list's width.
    header()->setSectionResizeMode(QHeaderView::Stretch);
    header()->setSectionsMovable(false);
    setItemDelegate(new OneLineDelegate(this));
    setItemDelegateForColumn(FileListModel::NewNameColumn, new NewNameDelegate(this));
    // A reset may show the sections anew: the date's follows the order after each.
    connect(m_model, &QAbstractItemModel::modelReset, this, &FileListBox::showDateColumn);
    showDateColumn();
}

void FileListBox::showDateColumn()
{
    setColumnHidden(FileListModel::DateColumn, !IsDateOrder(m_model->order()));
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
    // A date order dates each new read; stopped, the new read stands in name order.
    if (IsDateOrder(m_order) && m_model->order() != m_order && !arrange(m_order)) {
        m_order = ListOrder::Name;
        Q_EMIT orderChanged(m_order);
    }
}

bool FileListBox::arrange(ListOrder order)
{
    if (!IsDateOrder(order)) {
        m_model->setOrder(order);
        return true;
    }
    if (m_model->keptDates(order) == nullptr) {
        auto dates =
            DateWithProgress(window(), m_model->entries(), *DaterFor(order, m_model->entries()));
        if (!dates)
            return false;
        m_model->setDateOrder(order, std::move(*dates));
    } else {
        m_model->setDateOrder(order, *m_model->keptDates(order));
    }
    return true;
}

bool FileListBox::setOrder(ListOrder order)
{
    // The selection and the current entry by the entries' own indices, which an order keeps.
    const std::vector<bool> rows = selectedRows();
    std::vector<bool> selectedEntries(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row)
        selectedEntries[m_model->entryIndex(static_cast<int>(row))] = rows[row];
    const QModelIndex current = currentIndex();
    const std::size_t currentEntry =
        current.isValid() ? m_model->entryIndex(current.row()) : rows.size();

    m_programSelects = true;
    const auto done = qScopeGuard([this] { m_programSelects = false; });
    if (!arrange(order))
        return false;
    m_order = order;

    QItemSelection selection;
    int first = -1;  // the first row of the run of selected rows that row ends
    QModelIndex newCurrent;
    for (int row = 0; row <= count(); ++row) {
        const bool selected = row < count() && selectedEntries[m_model->entryIndex(row)];
        if (selected && first < 0)
            first = row;
        if (!selected && first >= 0) {
            selection.select(m_model->index(first, 0), m_model->index(row - 1, 0));
            first = -1;
        }
        if (row < count() && m_model->entryIndex(row) == currentEntry)
            newCurrent = m_model->index(row, 0);
    }
    selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (newCurrent.isValid()) {
        selectionModel()->setCurrentIndex(newCurrent, QItemSelectionModel::NoUpdate);
        scrollTo(newCurrent);
    }
    return true;
}

void FileListBox::setCompanionsTogether(bool together)
{
    m_model->setCompanionsTogether(together);
    if (IsDateOrder(m_order))
        setOrder(m_order);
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
    selectionModel()->select(QItemSelection(m_model->index(0, 0), m_model->index(count() - 1, 0)),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void FileListBox::selectNames(const std::vector<std::string>& names)
{
    // A file manager may hand over thousands of a big folder's files: each entry is looked
    // up once, and the selection changes once.
    const std::unordered_set<std::string_view> wanted(names.begin(), names.end());
    QItemSelection selection;
    for (int row = 0; row < count(); ++row) {
        if (wanted.count(m_model->entryAt(row).ShownName) != 0) {
            const QModelIndex index = m_model->index(row, 0);
            selection.select(index, index);
        }
    }
    if (selection.isEmpty())
        return;
    m_programSelects = true;
    const auto done = qScopeGuard([this] { m_programSelects = false; });
    selectionModel()->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    const QModelIndex first = selection.indexes().front();
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    scrollTo(first);
}

std::vector<CandidateFile> FileListBox::candidates() const
{
    const std::vector<bool> rows = selectedRows();
    std::vector<CandidateFile> result;
    result.reserve(rows.size());
    for (std::size_t row = 0; row < rows.size(); ++row)
        result.push_back({m_model->entryAt(static_cast<int>(row)).FullPath, rows[row]});
    return result;
}

const std::shared_ptr<const HeldFolder>& FileListBox::heldFolder() const
{
    return m_model->heldFolder();
}

void FileListBox::setNewNameOptions(const RenameOptions& options)
{
    m_model->setNewNameOptions(options);
}

void FileListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // The model numbers the selected rows for their new names.
    for (const QItemSelectionRange& range : deselected)
        m_model->setRowsSelected(range.top(), range.bottom(), false);
    for (const QItemSelectionRange& range : selected)
        m_model->setRowsSelected(range.top(), range.bottom(), true);
    QTreeView::selectionChanged(selected, deselected);
    if (!m_programSelects && (!selected.isEmpty() || !deselected.isEmpty()))
        Q_EMIT Click();
}

}  // namespace tallywise
