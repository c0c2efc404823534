#include "ui/browsing/list_dating.h"

#include "ui/commands/run_progress.h"

#include <QScopeGuard>
#include <QString>

#include <atomic>
#include <chrono>
#include <future>

namespace tallywise {

std::optional<std::vector<std::optional<FileDate>>>
DateWithProgress(QWidget* window, const std::vector<FileEntry>& entries, const Dater& dater)
{
    std::atomic<bool> stop = false;
    std::atomic<std::size_t> done = 0;
    RunProgress progress(window, QStringLiteral("Reading the files' dates..."));
    auto dating =
        std::async(std::launch::async, [&] { return DateEntries(entries, dater, stop, done); });
    // Whatever leaves this function first, the thread stops before the future waits for it.
    const auto stopped = qScopeGuard([&] { stop = true; });
    while (dating.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        if (!progress.Continue(done.load(), entries.size()))
            stop = true;
    }
    // A failure on the thread (memory run out) reaches the caller here.
    std::vector<std::optional<FileDate>> dates = dating.get();
    if (stop || dates.size() != entries.size())
        return std::nullopt;
    return dates;
}

}  // namespace tallywise
