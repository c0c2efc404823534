#pragma once

#include "engine/disk_operations.h"
#include "engine/path_parts.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tallywise {

struct RenameOptions;

// How a file of a run is numbered: its number and, with companions, its shot.
struct FileNumber {
    std::int32_t Number = 0;
    // Whether its shot has other members: Change extensions then gives the new extension
    // only to a member whose own extension it is but for its case (TakesNewExtension).
    bool HasCompanions = false;
    // For a sidecar named after its photo's whole name, that photo's name: the sidecar takes
    // the photo's new name and its own extension. Empty otherwise.
    std::string_view FollowsName;
};

// What a run does with one selected file: the rule of its new name and of its report line,
// the same for a Preview, an Apply and a view of a Preview's lines made file by file.
class FileRename {
public:
    enum class Outcome { Renamed, Refused, Uncertain };

    // options and style must outlive it; digitCount is DigitCountFrom(options.NumberOfDigits).
    FileRename(const RenameOptions& options, std::int64_t digitCount, const PathStyle& style);

    // The file at fullPath, numbered by number: builds its new name and its line ("new <- old",
    // with the refusal or the uncertainty a rename answers), asking rename (the disk's or a
    // forecast) unless the new name leads out of the file's folder, which is refused here.
    // Renamed means that rename answered done.
    Outcome Run(const std::string& fullPath, const FileNumber& number,
                const RenameOperation& rename);

    // Of the file last run: its line, how many bytes of it the new name shows before
    // " <- ", where its mark begins, its folder (up to and with its last separator), its old name
    // and its new name within the folder.
    const std::string& Line() const { return m_line; }
    std::size_t ShownNewSize() const { return m_shownNewSize; }
    // Where the mark of a refusal or an uncertainty begins in the line: its size without one.
    std::size_t MarkStart() const { return m_markStart; }
    std::string_view Folder() const { return m_folder; }
    std::string_view OldName() const { return m_oldName; }
    const std::string& NewName() const { return m_newName; }
    const std::string& NewPath() const { return m_newPath; }

private:
    bool LeadsOut(std::string_view folder, std::string_view name);

    const RenameOptions& m_options;
    std::int64_t m_digitCount;
    const PathStyle& m_style;
    bool m_mayClimb;
    // A run's new names share one folder part (the number and a file's own extension hold
    // no separator), so the disk is asked where it leads once, not once for each file. The
    // run's own renames move files only, which changes no folder's way.
    std::optional<std::pair<std::string, std::string>> m_asked;  // folder, name's folder part
    bool m_askedLeadsOut = false;
    std::string m_newName;  // base name + append string + number + extension
    std::string m_newPath;
    std::string m_line;
    std::size_t m_shownNewSize = 0;
    std::size_t m_markStart = 0;
    std::string_view m_folder;
    std::string_view m_oldName;
};

}  // namespace tallywise
