#pragma once

#include "platform/rename_on_disk.h"

#include <memory>
#include <string>

namespace tallywise {

class HeldFolder;
struct RenameCalls;

// What RenameOnDisk would answer for each rename of a run, asked in the run's own order,
// changing nothing on disk. The names of each folder a rename leads from or into are read
// once, at its first rename; a rename forecast as done is then taken as done, so a later
// one meets the names as the run would leave them. Each refusal carries the reason
// RenameOnDisk would give, in the system's words: RenameOnDisk's own checks are the very
// function RenameOnDisk runs (RenameChecked, platform/rename_checks_*.h), handed the names
// remembered instead of the disk, and the system's checks of the rename itself are
// foreseen in the order the system makes them. What the names cannot show (another program
// at work meanwhile, a full disk, a file in use) only the rename itself finds; on POSIX a file's
// own flags are read by one lookup of the file, where its file system keeps them. Where the
// forecast knows that it cannot tell (on POSIX, how a volume folds letters beyond ASCII where the
// run changed names it might take for one, and whether a network volume's server lets its user
// change a folder that does not show as ours), it answers RenameResult::Uncertain, and so does
// every later rename of the names that one touched. Copies share what they have read and forecast.
class RenameForecast {
public:
    RenameForecast();
    // On POSIX: the same, making its system calls through calls (platform/rename_calls.h),
    // which must outlive it, so that a test can make any of them answer a chosen error.
    explicit RenameForecast(const RenameCalls& calls);
    // What RenameInHeldFolder would answer: the renames of the run are within folder, read
    // in the folder held, wherever its path leads now.
    explicit RenameForecast(std::shared_ptr<const HeldFolder> folder);

    RenameResult operator()(const std::string& oldPath, const std::string& newPath);

    // Forgets every rename foreseen so far, keeping the names read: the next rename meets the
    // folders as they were read, as a new forecast's would, without reading them again.
    void Rewind();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace tallywise
