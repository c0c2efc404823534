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

// Runs a run's files, then close, which adds the report's closing lines. Whatever stops
// the files, the lines of those handled stay and close follows when there is memory left
// for it; then the run's own error goes on.
template <typename Files, typename Close> void RunThenClose(const Files& files, const Close& close)
{
    try {
        files();
    } catch (...) {
        try {
            close();
        } catch (...) {
            // No room for them: the run's own error is the one to tell.
        }
        throw;
    }
    close();
}

}  // namespace tallywise
