#pragma once

#include <string>
#include <vector>

namespace tallywise {

// One item of the shell's computer folder, as ANSI code page bytes.
struct ShellDriveItem {
    std::string ShownName;  // the display name within the computer folder
    std::string FullPath;  // the parsing name: a drive's root ("C:\") or a folder's path
};

// The items of the shell's computer folder (the drives, and folders some systems show
// there too) that are file-system folders, neither hidden nor marked as not to be
// enumerated, in the shell's order. Empty when the shell cannot list the folder. The
// calling thread is in COM (ComGuard).
std::vector<ShellDriveItem> ShellDriveItems();

}  // namespace tallywise
