// The rename on a real FAT volume mounted through FUSE (fusefat), which refuses both the
// no-replace flag and hard links: another program that creates the new name before any of
// its system calls keeps its file.
#include "platform/atomic_renames_posix.h"
#include "platform/held_folder.h"
#include "platform/rename_calls.h"
#include "platform/rename_on_disk.h"
#include "platform/rename_strategies.h"
#include "tests/platform/fat_volume.h"
#include "tests/platform/faulty_calls.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tallywise {
namespace {

using Names = std::vector<std::string>;
using test::BeforeEveryCall;
using test::FatVolume;

TEST_F(FatVolume, CreatorStrikingBeforeAnySystemCallKeepsItsFile)
{
    for (int strike = 0;; ++strike) {
        SCOPED_TRACE("another program creates the new name before system call " +
                     std::to_string(strike));
        m_dir.createFile("fat/a.txt", "original");
        int calls = 0;
        bool theirs = false;
        RenameResult result;
        {
            RenameCalls racing = SystemRenameCalls();
            BeforeEveryCall(racing, [&] {
                if (calls++ != strike)
                    return;
                const int fd = open(onVolume("n.txt").c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
                theirs = fd >= 0 && write(fd, "theirs", 6) == 6;
                if (fd >= 0)
                    close(fd);
            });
            result = RenameOnDiskFrom(RenameStrategy::NoReplaceFlag, onVolume("a.txt"),
                                      onVolume("n.txt"), racing);
        }
        if (strike >= calls)
            break;
        if (theirs) {
            EXPECT_FALSE(result.Renamed);
            EXPECT_EQ(m_dir.names("fat"), (Names{"a.txt", "n.txt"}));
            EXPECT_EQ(m_dir.content("fat/n.txt"), "theirs");
            EXPECT_EQ(m_dir.content("fat/a.txt"), "original");
        } else {
            EXPECT_TRUE(result.Renamed);
            EXPECT_EQ(m_dir.names("fat"), Names{"n.txt"});
            EXPECT_EQ(m_dir.content("fat/n.txt"), "original");
        }
        for (const std::string& name : m_dir.names("fat"))
            unlink(onVolume(name).c_str());
    }
}

// Neither the flag nor links: every rename here is a rename over a reservation.
TEST_F(FatVolume, RenamesThereDoNotRefuseAtomically)
{
    m_dir.createFile("fat/a.txt", "a");
    const int folder = open(onVolume("").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    EXPECT_FALSE(RenamesRefuseAtomically(folder));
    close(folder);
    // As an Apply asks it, of the folder its list holds.
    EXPECT_FALSE(RenamesInHeldFolderRefuseTakenNames(*HeldFolder::Open(m_dir / "fat")));
    EXPECT_EQ(m_dir.names("fat"), Names{"a.txt"});
}

}  // namespace
}  // namespace tallywise
