// Another program creates the new name before any system call of a rename, on every way
// RenameOnDisk renames: its file is never replaced, and the original is renamed or kept.
#include "platform/rename_calls.h"
#include "platform/rename_on_disk.h"
#include "platform/rename_strategies.h"
#include "tests/platform/every_strategy.h"
#include "tests/platform/faulty_calls.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tallywise {
namespace {

using test::BeforeEveryCall;
using test::TestDir;

class RaceOnEveryPath : public test::StrategyTest { };

// Creates path as a careful program does, never over an existing file; true when made.
bool CreateExclusively(const std::string& path, const std::string& content)
{
    const int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written =
        write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    close(fd);
    return written;
}

TEST_P(RaceOnEveryPath, CreatorStrikingBeforeAnySystemCallKeepsItsFile)
{
    for (int strike = 0;; ++strike) {
        SCOPED_TRACE("another program creates the new name before system call " +
                     std::to_string(strike));
        TestDir dir;
        dir.createFile("a.txt", "original");
        int calls = 0;
        bool theirs = false;
        RenameResult result;
        {
            RenameCalls racing = SystemRenameCalls();
            BeforeEveryCall(racing, [&] {
                if (calls++ == strike)
                    theirs = CreateExclusively(dir / "n.txt", "theirs");
            });
            result = RenameOnDiskFrom(GetParam(), dir / "a.txt", dir / "n.txt", racing);
        }
        if (strike >= calls)
            break;
        if (theirs) {
            EXPECT_FALSE(result.Renamed);
            EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.txt", "n.txt"}));
            EXPECT_EQ(dir.content("n.txt"), "theirs");
            EXPECT_EQ(dir.content("a.txt"), "original");
        } else {
            EXPECT_TRUE(result.Renamed);
            EXPECT_EQ(dir.names(), std::vector<std::string>{"n.txt"});
            EXPECT_EQ(dir.content("n.txt"), "original");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RenameOnDisk, RaceOnEveryPath, test::AllStrategies(), test::StrategyName);

}  // namespace
}  // namespace tallywise
