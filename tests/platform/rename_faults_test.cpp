// A rename that fails after its reservation is made takes away only the file it made, not
// one another program has put in its place.
#include "platform/rename_calls.h"
#include "platform/rename_on_disk.h"
#include "platform/rename_strategies.h"
#include "tests/platform/faulty_calls.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace tallywise {
namespace {

using Names = std::vector<std::string>;
using test::Fail;
using test::TestDir;

// A clean-up that went by name alone would delete n.txt here and lose the other program's file; it
// has to notice that the name now leads to a different file.
TEST(RenameOnDisk, FailedRenameRemovesOnlyItsOwnReservation)
{
    TestDir dir;
    dir.createFile("a.txt", "a");
    RenameCalls calls = SystemRenameCalls();
    Fail(calls.renameat2, EINVAL);
    Fail(calls.linkat, EPERM);
    // Another program puts its own file over the reservation; then the rename fails.
    calls.renameat = [&](int, const char*, int, const char* newName) {
        dir.createFile("theirs.tmp", "theirs");
        // This replaces the reservation and leaves no theirs.tmp, so n.txt is the same name with
        // another file behind it.
        std::filesystem::rename(dir / "theirs.tmp", dir / newName);
        // Set last, as the file operations above may change errno.
        errno = EIO;
        return -1;
    };
    const RenameResult result =
        RenameOnDiskFrom(RenameStrategy::NoReplaceFlag, dir / "a.txt", dir / "n.txt", calls);
    EXPECT_FALSE(result.Renamed);
    EXPECT_EQ(result.Reason, std::strerror(EIO));
    EXPECT_EQ(dir.names(), (Names{"a.txt", "n.txt"}));
    EXPECT_EQ(dir.content("n.txt"), "theirs");
}

// libsmbclient renames over a taken name by removing it and renaming again; a program that
// takes the name in between makes the rename fail with EEXIST. Its file stays, also where
// a FUSE daemon, which numbers paths, gives it the reservation's inode number.
TEST(RenameOnDisk, RenameThatFindsItsReservationTakenLeavesTheName)
{
    TestDir dir;
    dir.createFile("a.txt", "a");
    RenameCalls calls = SystemRenameCalls();
    Fail(calls.renameat2, EINVAL);
    Fail(calls.linkat, EPERM);
    struct stat reservation { };
    calls.fstat = [&, real = calls.fstat](int fd, struct stat* info) {
        const int result = real(fd, info);
        reservation = *info;
        return result;
    };
    calls.fstatat = [&, real = calls.fstatat](int folder, const char* name, struct stat* info) {
        const int result = real(folder, name, info);
        if (std::string(name) == "n.txt") {
            info->st_dev = reservation.st_dev;
            info->st_ino = reservation.st_ino;
        }
        return result;
    };
    calls.renameat = [&](int, const char*, int, const char* newName) {
        std::filesystem::remove(dir / newName);
        dir.createFile(newName, "theirs");
        errno = EEXIST;
        return -1;
    };
    const RenameResult result =
        RenameOnDiskFrom(RenameStrategy::NoReplaceFlag, dir / "a.txt", dir / "n.txt", calls);
    EXPECT_FALSE(result.Renamed);
    EXPECT_EQ(result.Reason, std::strerror(EEXIST));
    EXPECT_EQ(dir.names(), (Names{"a.txt", "n.txt"}));
    EXPECT_EQ(dir.content("n.txt"), "theirs");
}

}  // namespace
}  // namespace tallywise
