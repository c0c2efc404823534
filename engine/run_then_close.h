#pragma once

namespace tallywise {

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
