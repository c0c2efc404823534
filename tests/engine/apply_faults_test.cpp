// Every way the file system can answer RenameOnDisk, made to happen through the table of
// system calls, on real folders: a refused rename leaves the folder as it was, a fallback
// renames, and DoRename's count says which happened.
#include "engine/rename_engine.h"
#include "platform/rename_calls.h"
#include "platform/rename_on_disk.h"
#include "platform/rename_strategies.h"
#include "tests/engine/disk_with.h"
#include "tests/platform/faulty_calls.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace tallywise {
namespace {

using Names = std::vector<std::string>;
using test::Fail;
using test::TestDir;

// The errors each call answers in one case; 0 leaves the call alone. unlink fails on its
// first use only (the old name), so taking the new link away again still works.
// folderGone: the folder was removed between listing and the run.
struct Fault {
    const char* what;
    bool folderGone = false;
    int renameat2 = 0;
    int access = 0;
    int link = 0;
    int unlink = 0;
    int open = 0;
    int rename = 0;
    int refusal = 0;  // the error RenameOnDisk reports; 0 when the file is renamed
};

void PrintTo(const Fault& fault, std::ostream* out)
{
    *out << fault.what;
}

const Fault kFaults[] = {
    {.what = "no-replace flag renames", .refusal = 0},
    {.what = "flag refused: EEXIST, and the name is no other spelling of the file",
     .renameat2 = EEXIST,
     .refusal = EEXIST},
    {.what = "flag refused: EACCES", .renameat2 = EACCES, .refusal = EACCES},
    {.what = "flag refused: ENAMETOOLONG", .renameat2 = ENAMETOOLONG, .refusal = ENAMETOOLONG},
    {.what = "flag refused: EXDEV", .renameat2 = EXDEV, .refusal = EXDEV},
    {.what = "flag refused: EROFS", .renameat2 = EROFS, .refusal = EROFS},
    {.what = "flag refused: ENOSPC", .renameat2 = ENOSPC, .refusal = ENOSPC},
    {.what = "flag refused: EPERM is a refusal, not a missing means",
     .renameat2 = EPERM,
     .refusal = EPERM},
    {.what = "flag missing (EINVAL): link then unlink renames", .renameat2 = EINVAL, .refusal = 0},
    {.what = "flag missing (ENOSYS): link then unlink renames", .renameat2 = ENOSYS, .refusal = 0},
    {.what = "old name may not go: no link is made",
     .renameat2 = EINVAL,
     .access = EACCES,
     .refusal = EACCES},
    {.what = "old name on a read-only volume: no link is made",
     .renameat2 = EINVAL,
     .access = EROFS,
     .refusal = EROFS},
    {.what = "link refused: EEXIST", .renameat2 = EINVAL, .link = EEXIST, .refusal = EEXIST},
    {.what = "link refused: EXDEV", .renameat2 = EINVAL, .link = EXDEV, .refusal = EXDEV},
    {.what = "link refused: ENOSPC", .renameat2 = EINVAL, .link = ENOSPC, .refusal = ENOSPC},
    {.what = "link refused: EROFS", .renameat2 = EINVAL, .link = EROFS, .refusal = EROFS},
    {.what = "link refused: EACCES", .renameat2 = EINVAL, .link = EACCES, .refusal = EACCES},
    {.what = "old name cannot go after link: the new link goes again",
     .renameat2 = EINVAL,
     .unlink = EACCES,
     .refusal = EACCES},
    {.what = "no links (EPERM, as FAT through FUSE): reservation then rename",
     .renameat2 = EINVAL,
     .link = EPERM,
     .refusal = 0},
    {.what = "no links (ENOTSUP): reservation then rename",
     .renameat2 = EINVAL,
     .link = ENOTSUP,
     .refusal = 0},
    {.what = "reservation refused: EEXIST",
     .renameat2 = EINVAL,
     .link = EPERM,
     .open = EEXIST,
     .refusal = EEXIST},
    {.what = "reservation refused: EROFS",
     .renameat2 = EINVAL,
     .link = EPERM,
     .open = EROFS,
     .refusal = EROFS},
    {.what = "reservation refused: ENOSPC",
     .renameat2 = EINVAL,
     .link = EPERM,
     .open = ENOSPC,
     .refusal = ENOSPC},
    {.what = "reservation refused: ENAMETOOLONG",
     .renameat2 = EINVAL,
     .link = EPERM,
     .open = ENAMETOOLONG,
     .refusal = ENAMETOOLONG},
    {.what = "rename over the reservation refused: EXDEV, reservation goes",
     .renameat2 = EINVAL,
     .link = EPERM,
     .rename = EXDEV,
     .refusal = EXDEV},
    {.what = "rename over the reservation refused: EACCES, reservation goes",
     .renameat2 = EINVAL,
     .link = EPERM,
     .rename = EACCES,
     .refusal = EACCES},
    {.what = "rename over the reservation refused: ENOSPC, reservation goes",
     .renameat2 = EINVAL,
     .link = EPERM,
     .rename = ENOSPC,
     .refusal = ENOSPC},
    {.what = "folder gone: no-replace flag", .folderGone = true, .refusal = ENOENT},
    {.what = "folder gone: link then unlink",
     .folderGone = true,
     .renameat2 = EINVAL,
     .refusal = ENOENT},
    {.what = "folder gone: reservation",
     .folderGone = true,
     .renameat2 = EINVAL,
     .link = EPERM,
     .refusal = ENOENT},
};

class RenameFaults : public testing::TestWithParam<Fault> { };

TEST_P(RenameFaults, RefusalChangesNothingAndFallbacksRename)
{
    const Fault& fault = GetParam();
    TestDir dir;
    dir.createDir("photos");
    dir.createFile("photos/a.txt", "a");
    dir.createFile("photos/other.txt", "other");
    if (fault.folderGone)
        std::filesystem::remove_all(dir / "photos");
    RenameCalls calls = SystemRenameCalls();
    Fail(calls.renameat2, fault.renameat2);
    Fail(calls.faccessat, fault.access);
    Fail(calls.linkat, fault.link);
    Fail(calls.unlinkat, fault.unlink, true);
    Fail(calls.openat, fault.open);
    Fail(calls.renameat, fault.rename);

    RenameOptions options;
    options.BaseName = "n";
    options.StartNumber = 1;
    std::vector<RenameResult> results;
    const RenameOperation recording = [&](const std::string& from, const std::string& to) {
        results.push_back(RenameOnDiskFrom(RenameStrategy::NoReplaceFlag, from, to, calls));
        return results.back();
    };
    const RenameReport report = ApplyRename(options, {{dir / "photos/a.txt", true}},
                                            RenamingThrough(recording), PosixPathStyle());

    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Reason, fault.refusal ? std::strerror(fault.refusal) : "");
    EXPECT_EQ(report.Lines[2], fault.refusal ? "0 file(s) renamed." : "1 file(s) renamed.");
    if (fault.folderGone) {
        EXPECT_EQ(dir.names(), Names{});
        return;
    }
    EXPECT_EQ(dir.names("photos"), (Names{fault.refusal ? "a.txt" : "n1.txt", "other.txt"}));
    EXPECT_EQ(dir.content(fault.refusal ? "photos/a.txt" : "photos/n1.txt"), "a");
    EXPECT_EQ(dir.content("photos/other.txt"), "other");
}

INSTANTIATE_TEST_SUITE_P(RenameOnDisk, RenameFaults, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) {
                             return std::to_string(info.index);
                         });

}  // namespace
}  // namespace tallywise
