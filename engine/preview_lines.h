#pragma once

#include "engine/companions.h"
#include "engine/disk_operations.h"
#include "engine/file_rename.h"
#include "engine/packed_strings.h"
#include "engine/rename_engine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallywise {

// A Preview's lines for the selected files, made as they are asked for, file by file in
// list order, through a forecast (a disk's NewForecast, or a RenameForecast rewound): the
// lines PreviewRenameInto gives for the same files, without the run made whole. A file's line turns
// on the renames before it, so the files are added in the run's order, each once.
class PreviewLines {
public:
    struct Line {
        std::string_view Text;  // "new <- old" and its mark, as in the report
        std::size_t ShownNewSize;  // the bytes of Text that the new name shows
        std::size_t MarkStart;  // where the mark of a refusal or an uncertainty begins
        FileRename::Outcome Outcome;
    };

    // Converts the numbers as a Preview with a file selected does, and throws as it does.
    // forecast must not have foreseen a rename yet. With NumberCompanions, names are those of
    // every selected file in list order, whose shots number them (CompanionPlacesOfNames);
    // they must outlive it. Without, they are not read.
    PreviewLines(const RenameOptions& options, RenameOperation forecast, const PathStyle& style,
                 std::vector<std::string_view> names = {});
    PreviewLines(const PreviewLines&) = delete;
    PreviewLines& operator=(const PreviewLines&) = delete;

    // Forecasts the next selected file in list order, the file at fullPath (with companions,
    // the one named names[size()]).
    void Add(const std::string& fullPath);
    std::size_t size() const { return m_outcomes.size(); }
    Line operator[](std::size_t rank) const;

    // The line of the selected file of rank in list order, the file at fullPath, as far as
    // it turns on no rename before it: its new name, and the refusal of a name that leads out
    // of its folder, without asking the forecast. Valid until the next call.
    Line Foreseen(std::size_t rank, const std::string& fullPath);

private:
    FileNumber NumberOf(std::size_t rank) const;

    RenameOptions m_options;
    PathStyle m_style;
    RenameOperation m_forecast;
    std::int32_t m_start;
    std::int32_t m_step;
    std::vector<std::string_view> m_names;
    std::vector<CompanionPlace> m_places;  // by rank; empty without companions
    FileRename m_file;
    FileRename m_foreseen;  // the lines of Foreseen
    PackedStrings m_lines;
    std::vector<std::size_t> m_shownNewSizes;
    std::vector<std::size_t> m_markStarts;
    std::vector<FileRename::Outcome> m_outcomes;
};

}  // namespace tallywise
