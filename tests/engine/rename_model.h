#pragma once

#include "engine/rename_engine.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tallywise::model {

// A second, independent account of what DoRename does, for the property test. It is
// written from the rules alone and calls none of the engine's helpers: the names and
// numbers are built in its own way, and a folder tree held in memory renames as POSIX
// does when told never to replace.

struct Entry {
    enum class Kind { Folder, File, Link };
    Kind kind = Kind::File;
    std::string data;  // a file's content, a link's target; empty for a folder
    std::uint64_t node = 0;  // names that share a node are hard links of one file

    bool operator==(const Entry&) const = default;
};

// Every entry under a root by its path below the root ("top/work/a.txt"); "" is the root.
using Tree = std::map<std::string, Entry>;

struct Prediction {
    bool conversionFails = false;
    std::vector<std::string> lines;  // the report of an apply, the refusals' reasons included
    std::vector<std::size_t> refusedLines;  // the lines of the files that keep their names
    std::vector<std::string> newPaths;  // the new full path of each selected candidate
    Tree after;  // the tree after an apply
};

// What DoRename(options, candidates, true) reports and leaves on disk, for candidates
// whose full paths begin with root + "/" and a tree that holds every entry under root.
// A new name that leads above its file's folder at any point is refused without a rename;
// every other refusal gives the system's words for the error the rename meets.
// Throws std::logic_error when a new path leads above root.
Prediction Predict(const RenameOptions& options, const std::vector<CandidateFile>& candidates,
                   const std::string& root, const Tree& before);

}  // namespace tallywise::model
