#pragma once

#include "engine/packed_strings.h"
#include "platform/file_identity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallywise {

// One rename an apply did: the file that bore OldPath bears NewPath, and is the file
// Identity names (nothing when it could not be read just after the rename). Both paths
// begin with Folder, the folder that held the file; NewPath may lead into a folder below.
struct DoneRename {
    std::string Folder;
    std::string OldPath;
    std::string NewPath;
    std::optional<FileIdentity> Identity;
};

// The renames an apply did, in its order, kept for an undo as the report keeps its lines:
// each folder once and the names end to end in one buffer, so that a hundred thousand cost
// a few allocations and little more memory than their names.
class DoneRenames {
public:
    std::size_t size() const { return m_identities.size(); }
    bool empty() const { return m_identities.empty(); }

    // Room for count renames of nameBytes bytes of names in all, made at once.
    void Reserve(std::size_t count, std::size_t nameBytes);
    // A rename from folder + oldName to folder + newName (newName may lead into a folder
    // below).
    void push_back(std::string_view folder, std::string_view oldName, std::string_view newName,
                   const std::optional<FileIdentity>& identity);
    DoneRename back() const;
    void pop_back();

private:
    std::vector<std::string> m_folders;
    std::vector<std::uint32_t> m_folderOf;  // each rename's index into m_folders
    PackedStrings m_names;  // the old and the new name of each rename, in turn
    std::vector<std::optional<FileIdentity>> m_identities;
};

}  // namespace tallywise
