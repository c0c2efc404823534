#pragma once

#include "engine/done_renames.h"
#include "engine/packed_strings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallywise {

// The lines for the result pane, each without a line break.
using ReportLines = PackedStrings;

// What a Preview, an Apply or an undo reports. Lines holds "new <- old" for each file
// handled (an undo's "old <- new"), then the closing lines made from the counts below. The
// line of a file whose rename was refused, or in a preview would be, ends in
// "  (not renamed: <the reason>)"; those lines' indexes into Lines are in RefusedLines, in
// ascending order. A preview's line whose rename only an apply can tell ends in
// "  (Apply will tell: <why>)"; its index is in UncertainLines, and it counts as neither
// renamed nor refused. Done holds the renames an apply did, in its order, for an undo. The
// counts stay true also where a failure left no room for the closing lines.
struct RenameReport {
    ReportLines Lines;
    std::vector<std::size_t> RefusedLines;
    std::vector<std::size_t> UncertainLines;
    DoneRenames Done;
    std::size_t Total = 0;  // files the run was to handle
    std::size_t Handled = 0;  // files it reported, the first Handled lines
    std::int32_t Renamed = 0;
    std::int32_t NextNumber = 0;  // the number the next file would have received

    std::size_t Refused() const { return RefusedLines.size(); }
};

// What stands between the two names of a report's line: "new <- old".
constexpr std::string_view kArrow = " <- ";

// Adds why the file keeps its name to its line: "  (not renamed: File exists)", or
// "  (not renamed)" when no reason is known.
void AppendRefusal(std::string& line, std::string_view reason);

// Adds to a preview's line that only an apply can tell: "  (Apply will tell: <why>)".
void AppendUncertainty(std::string& line, std::string_view why);

// The closing lines' texts: "3 file(s) renamed.", "4 next new value.",
// "3 file(s) renamed back.".
std::string RenamedCountLine(std::int32_t renamed);
std::string NextValueLine(std::int32_t number);
std::string RenamedBackLine(std::int32_t renamed);

}  // namespace tallywise
