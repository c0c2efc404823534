#include "ui/browsing/open_given_paths.h"

#include "platform/folder_listing.h"
#include "platform/path_style.h"
#include "ui/browsing/drive_combo_box.h"
#include "ui/browsing/file_list_box.h"
#include "ui/browsing/folder_tree.h"
#include "ui/paths/folder_paths.h"
#include "ui/paths/given_paths.h"
#include "ui/rules/name_encoding.h"

#include <QDir>

#include <stdexcept>

namespace tallywise {

bool OpenGivenPaths(DriveComboBox& drive, FolderTree& tree, FileListBox& files,
                    const std::vector<std::string>& paths)
{
    if (paths.empty())  // the usual start
        return false;
    const std::string working = EncodedBytes(QDir::toNativeSeparators(QDir::currentPath()));
    const auto target = OpenTargetOf(paths, working, HostPathStyle(), &KindAt, &FolderBehindLink);
    if (!target)
        return false;
    // A folder that cannot be read says why before anything changes.
    CheckFolder(target->folder);
    const int entry = drive.currentIndex();
    const std::string root = tree.RootDirectory();
    drive.selectEntryFor(target->folder);
    tree.setRootDirectory(drive.selectedRoot().value_or(StartFolder()));
    if (!tree.selectFolder(target->folder)) {
        drive.setCurrentIndex(entry);
        tree.setRootDirectory(root);
        throw std::runtime_error("The folder tree does not show " + target->folder);
    }
    files.selectNames(target->selectedNames);
    return true;
}

}  // namespace tallywise
