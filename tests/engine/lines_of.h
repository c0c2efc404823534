#pragma once

#include "engine/rename_report.h"

#include <string>
#include <string_view>
#include <vector>

namespace tallywise {

// The lines as strings of their own, for comparing a report with the lines a test expects.
inline std::vector<std::string> LinesOf(const ReportLines& lines)
{
    std::vector<std::string> strings;
    strings.reserve(lines.size());
    lines.ForEach(0, [&strings](std::string_view line) { strings.emplace_back(line); });
    return strings;
}

}  // namespace tallywise
