// Every way the file system can answer RenameOnDisk, made to happen through the table of
// system calls, on real folders: a refused rename leaves the folder as it was, a fallback
// renames, and DoRename's count says which happened.
#include "engine/rename_engine.h"
#include "platform/rename_calls.h"
#include "platform/rename_on_disk.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace tallywise {
namespace {

using Names = std::vector<std::string>;
using test::TestDir;

// Makes call answer error, on its first use only or on every use.
template <typename... Args>
void Fail(std::function<int(Args...)>& call, int error, bool firstOnly = false)
{
    if (error == 0)
        return;
    call = [real = call, error, firstOnly, used = false](Args... args) mutable {
        if (firstOnly && used)
            return real(args...);
        used = true;
        errno = error;
        return -1;
    };
}

// Puts the system's calls back when a test ends, whatever it replaced.
struct RestoreCalls {
    ~RestoreCalls() { ActiveRenameCalls() = SystemRenameCalls(); }
};

// The errors each call answers in one case; 0 leaves the call alone. unlink fails on its
// first use only (the old name), so taking the new link away again still works.
struct Fault {
    const char* what;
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
    {.what = "link refused: EXDEV", .renameat2 = EINVAL, .link = EXDEV, .refusal = EXDEV},
    {.what = "link refused: ENOSPC", .renameat2 = EINVAL, .link = ENOSPC, .refusal = ENOSPC},
    {.what = "link refused: EROFS", .renameat2 = EINVAL, .link = EROFS, .refusal = EROFS},
    {.what = "link refused: EACCES", .renameat2 = EINVAL, .link = EACCES, .refusal = EACCES},
    {.what = "old name cannot go after link: the new link goes again",
     .renameat2 = EINVAL,
     .unlink = EACCES,
     .refusal = EACCES},
};

class RenameFaults : public testing::TestWithParam<Fault> { };

TEST_P(RenameFaults, RefusalChangesNothingAndFallbacksRename)
{
    const Fault& fault = GetParam();
    TestDir dir;
    dir.createFile("a.txt", "a");
    dir.createFile("other.txt", "other");
    const RestoreCalls restore;
    RenameCalls& calls = ActiveRenameCalls();
    Fail(calls.renameat2, fault.renameat2);
    Fail(calls.access, fault.access);
    Fail(calls.link, fault.link);
    Fail(calls.unlink, fault.unlink, true);
    Fail(calls.open, fault.open);
    Fail(calls.rename, fault.rename);

    RenameOptions options;
    options.BaseName = "n";
    options.StartNumber = 1;
    std::vector<RenameResult> results;
    const RenameOperation recording = [&](const std::string& from, const std::string& to) {
        results.push_back(RenameOnDisk(from, to));
        return results.back();
    };
    const RenameReport report =
        DoRename(options, {{dir / "a.txt", true}}, true, recording, PosixPathStyle());
    calls = SystemRenameCalls();

    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Reason, fault.refusal ? std::strerror(fault.refusal) : "");
    if (fault.refusal == 0) {
        EXPECT_EQ(report.Lines[2], "1 file(s) renamed.");
        EXPECT_EQ(dir.names(), (Names{"n1.txt", "other.txt"}));
        EXPECT_EQ(dir.content("n1.txt"), "a");
    } else {
        EXPECT_EQ(report.Lines[2], "0 file(s) renamed.");
        EXPECT_EQ(dir.names(), (Names{"a.txt", "other.txt"}));
        EXPECT_EQ(dir.content("a.txt"), "a");
    }
    EXPECT_EQ(dir.content("other.txt"), "other");
}

INSTANTIATE_TEST_SUITE_P(RenameOnDisk, RenameFaults, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) {
                             return std::to_string(info.index);
                         });

}  // namespace
}  // namespace tallywise
