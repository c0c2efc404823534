#pragma once

#include "engine/rename_engine.h"

#include <QListView>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace tallywise {

class HeldFolder;

class FileListModel;

// The multi-selection file list over a FileListModel: the files of ListFolder that match
// Mask, each name on one line. After a re-read no entry is selected. Click follows
// every selection change that the user makes, never one that the program makes.
class FileListBox : public QListView {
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

Q_SIGNALS:
    void Click();

protected:
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;

private:
    std::vector<bool> selectedRows() const;
    template <typename Change> void changeListing(Change change);

    FileListModel* m_model;
    bool m_programSelects = false;
};

}  // namespace tallywise
