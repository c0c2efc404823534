#pragma once

// What the tests of the list's orders do and read in the window: the names as listed, a
// choice in the Order box, the folder's files with their contents.
#include "ui/Unit1.h"
#include "ui/browsing/file_list_box.h"

#include <QComboBox>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace tallywise::test {

using Files = std::map<std::string, std::string>;  // name -> content

inline Files FolderFiles(const std::string& folder)
{
    Files files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// The names the list shows, top to bottom.
inline QStringList ListedNames(const TForm1& form)
{
    QStringList names;
    for (int row = 0; row < form.files->count(); ++row)
        names << form.files->model()->index(row, 0).data().toString();
    return names;
}

// Chooses entry in the Order box as the keyboard does, by the box's own signal of a user's
// choice; false where the box has no such entry.
inline bool ChooseOrder(TForm1& form, const QString& entry)
{
    form.orderBox->setFocus();
    const int index = form.orderBox->findText(entry);
    if (index < 0)
        return false;
    form.orderBox->setCurrentIndex(index);
    Q_EMIT form.orderBox->activated(index);
    return true;
}

}  // namespace tallywise::test
