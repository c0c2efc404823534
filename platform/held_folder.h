#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tallywise {

// The folder the user chose, held open from its listing to the end of an Apply and of an
// undo: what is listed, foreseen, renamed and known again is in this folder, wherever its
// path leads meanwhile. A user who may change a folder above it cannot carry a rename
// elsewhere by putting another folder, or a link to one, in its place.
// POSIX: an O_PATH descriptor of the folder. Windows: a handle of the folder opened
// without delete sharing, so that nobody can move or replace the folder while it is held.
class HeldFolder {
public:
    // Opens the folder at path (links on the way followed, as a listing follows them), or
    // throws std::runtime_error with the text "<system's description>: <path>".
    static std::shared_ptr<const HeldFolder> Open(const std::string& path);

    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    // The path the folder was opened by, and the prefix of the paths of the names in it:
    // the path without its trailing separators, then one ("/" for the root, "C:\" for a
    // drive's).
    const std::string& Path() const { return m_path; }
    const std::string& Prefix() const { return m_prefix; }
    // Whether Path still leads to this very folder.
    bool IsStillAtItsPath() const;
    // POSIX: the open descriptor. Windows: the HANDLE.
    std::intptr_t Native() const { return m_native; }

private:
    HeldFolder(std::string path, std::intptr_t native);

    std::string m_path;
    std::string m_prefix;
    std::intptr_t m_native;
};

// The error an Apply or an undo raises before it renames anything, when the folder's path
// no longer leads to the folder it holds.
std::string FolderMovedText(const HeldFolder& folder);

}  // namespace tallywise
