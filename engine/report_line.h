#pragma once

#include <string>
#include <string_view>

namespace tallywise {

// What stands between the two names of a report's line: "new <- old".
constexpr std::string_view kArrow = " <- ";

// Adds why the file keeps its name to its line: "  (not renamed: File exists)", or
// "  (not renamed)" when no reason is known.
inline void AppendRefusal(std::string& line, std::string_view reason)
{
    line.append("  (not renamed");
    if (!reason.empty())
        line.append(": ").append(reason);
    line.push_back(')');
}

}  // namespace tallywise
