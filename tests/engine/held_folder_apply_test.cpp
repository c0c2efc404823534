// An Apply and an undo in the folder the user listed, while another user who may change the
// folder above it keeps exchanging it with another folder of the same names: nothing in the
// other folder is ever renamed, and every file of the listed one is.
#include "engine/disk_operations.h"
#include "engine/rename_engine.h"
#include "engine/rename_undo.h"
#include "platform/held_folder.h"
#include "tests/engine/selected_candidates.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace tallywise {
namespace {

using test::TestDir;
using Names = std::vector<std::string>;

constexpr int kFiles = 300;

std::string Numbered(const char* stem, int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%03d.txt", stem, i);
    return name;
}

// Exchanges two folders again and again until stopped, as fast as the system allows.
class FolderFlipper {
public:
    FolderFlipper(std::string first, std::string second)
        : m_thread([this, first = std::move(first), second = std::move(second)] {
              while (!m_stop) {
                  if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(),
                                  RENAME_EXCHANGE) == 0)
                      ++m_flips;
              }
          })
    {
    }
    ~FolderFlipper() { stop(); }

    // Stops and answers how often the folders changed places.
    int stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_flips;
    }

private:
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_flips = 0;
    std::thread m_thread;
};

// The folder now at dir/name that is the one with the given inode.
bool IsAt(const TestDir& dir, const std::string& name, ino_t inode)
{
    struct stat info;
    return ::stat((dir / name).c_str(), &info) == 0 && info.st_ino == inode;
}

TEST(HeldFolder, ApplyAndUndoStayInTheListedFolderWhileItsPathFlips)
{
    TestDir dir;
    dir.createDir("chosen");
    dir.createDir("other");
    std::vector<std::string> listed;
    for (int i = 0; i < kFiles; ++i) {
        dir.createFile("chosen/" + Numbered("a", i), "chosen");
        dir.createFile("other/" + Numbered("a", i), "other");
        listed.push_back("chosen/" + Numbered("a", i));
    }
    struct stat chosenInfo;
    ASSERT_EQ(::stat((dir / "chosen").c_str(), &chosenInfo), 0);
    const auto folder = HeldFolder::Open(dir / "chosen");
    const std::vector<CandidateFile> candidates = Selected(dir, listed);
    RenameOptions options;
    options.BaseName = "n";
    options.NumberOfDigits = 3;

    RenameReport applied;
    FolderFlipper applyFlips(dir / "chosen", dir / "other");
    ApplyRenameInto(applied, options, candidates, HeldFolderDisk(folder), PosixPathStyle());
    EXPECT_GT(applyFlips.stop(), 0);
    EXPECT_EQ(applied.Renamed, kFiles);

    const std::string chosenNow = IsAt(dir, "chosen", chosenInfo.st_ino) ? "chosen" : "other";
    const std::string otherNow = chosenNow == "chosen" ? "other" : "chosen";
    Names untouched;
    Names renamed;
    for (int i = 0; i < kFiles; ++i) {
        untouched.push_back(Numbered("a", i));
        renamed.push_back(Numbered("n", i));
    }
    EXPECT_EQ(dir.names(otherNow), untouched);
    EXPECT_EQ(dir.names(chosenNow), renamed);
    EXPECT_EQ(dir.content(otherNow + "/a000.txt"), "other");
    EXPECT_EQ(dir.content(chosenNow + "/n000.txt"), "chosen");

    RenameReport undone;
    FolderFlipper undoFlips(dir / "chosen", dir / "other");
    UndoRenameInto(undone, applied.Done, HeldFolderDisk(folder), PosixPathStyle());
    EXPECT_GT(undoFlips.stop(), 0);
    EXPECT_EQ(undone.Renamed, kFiles);
    EXPECT_TRUE(applied.Done.empty());
    EXPECT_EQ(dir.names("chosen"), untouched);
    EXPECT_EQ(dir.names("other"), untouched);
    for (const char* name : {"chosen", "other"}) {
        const std::string expected = IsAt(dir, name, chosenInfo.st_ino) ? "chosen" : "other";
        for (int i = 0; i < kFiles; ++i)
            EXPECT_EQ(dir.content(std::string(name) + "/" + Numbered("a", i)), expected);
    }
}

// The preview reads the names of the folder held, not of what the path leads to now.
TEST(HeldFolder, PreviewForeseesInTheListedFolderWhereverItsPathLeads)
{
    TestDir dir;
    dir.createDir("chosen");
    dir.createFile("chosen/a.txt", "a");
    dir.createDir("other");
    dir.createFile("other/a.txt", "other");
    dir.createFile("other/n1.txt", "taken there only");
    const auto folder = HeldFolder::Open(dir / "chosen");
    ASSERT_EQ(::renameat2(AT_FDCWD, (dir / "chosen").c_str(), AT_FDCWD, (dir / "other").c_str(),
                          RENAME_EXCHANGE),
              0);
    EXPECT_FALSE(folder->IsStillAtItsPath());
    RenameOptions options;
    options.BaseName = "n";
    const RenameReport preview = PreviewRename(options, Selected(dir, {"chosen/a.txt"}),
                                               HeldFolderDisk(folder), PosixPathStyle());
    EXPECT_TRUE(preview.RefusedLines.empty()) << preview.Lines[0];
}

}  // namespace
}  // namespace tallywise
