#pragma once

#include "engine/rename_engine.h"
#include "ui/listing/list_order.h"

#include <QString>
#include <QTreeView>

#include <memory>
#include <string>
#include <vector>

namespace tallywise {

class HeldFolder;

class FileListModel;

// The multi-selection file list over a FileListModel: the files of ListFolder that match
// Mask, one row each, the name on one line, in the order chosen (setOrder); ordered by a
// date, each row also shows the file's date and its origin in a column of its own. Rows are
// selected whole. After a re-read no entry is selected. Click follows every selection change
// that the user makes, never one that the program makes.
class FileListBox : public QTreeView {
    Q_OBJECT

public:
    explicit FileListBox(QWidget* parent);

    const std::string& ListFolder() const;
    // Both throw the folder's read error after the list has taken the new text and emptied.
    void setListFolder(const std::string& folder);
    const QString& Mask() const;
    void setMask(const QString& mask);

    int count() const;
    int selectedCount() const;
    void selectAll() override;
    // Selects the entries of those names, the rest as they were, without a Click; the first
    // of them becomes the current entry.
    void selectNames(const std::vector<std::string>& names);
    // Every entry in list order with its full path and whether it is selected.
    std::vector<CandidateFile> candidates() const;
    // The folder the entries were read in, held open until the next read (HeldFolder).
    const std::shared_ptr<const HeldFolder>& heldFolder() const;
    // Beside each selected entry, the new name that a Preview with options would show,
    // marked where Apply would refuse it, from now on.
    void setNewNameOptions(const RenameOptions& options);

    ListOrder order() const { return m_order; }
    // Puts the entries in order, the selection and the current entry kept. A date order
    // reads each file's date once while the list holds it, with the window's progress
    // (DateWithProgress); stopped there, the list keeps the order it had. The order holds
    // for every read after it. Returns whether the list is in that order.
    bool setOrder(ListOrder order);
    // Whether a date order puts each sidecar beside its photo, as the shots are numbered
    // together; the list is arranged again from the dates it keeps.
    void setCompanionsTogether(bool together);

Q_SIGNALS:
    void Click();
    // The order changed without setOrder: a date order stopped while a new read was dated
    // leaves the name order.
    void orderChanged(tallywise::ListOrder order);

protected:
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    std::vector<bool> selectedRows() const;
    template <typename Change> void changeListing(Change change);
    // The date column shows while the rows stand in a date order.
    void showDateColumn();
    // Arranges the rows in order, dating them first when it needs dates; false when stopped.
    bool arrange(ListOrder order);

    FileListModel* m_model;
    ListOrder m_order = ListOrder::Name;
    bool m_programSelects = false;
};

}  // namespace tallywise
