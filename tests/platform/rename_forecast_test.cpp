// RenameForecast beside the rename it foresees, on real folders: for each case and on every
// way RenameOnDisk renames, a forecast of the whole run, made first, answers each rename as
// the rename then does, in the same words. The runs are made as user 65534 where the test
// runs as root, so that the folders' rights hold.
#include "platform/rename_calls.h"
#include "platform/rename_forecast.h"
#include "platform/rename_on_disk.h"
#include "platform/rename_strategies.h"
#include "tests/platform/every_strategy.h"
#include "tests/platform/fat_volume.h"
#include "tests/platform/faulty_calls.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tallywise {
namespace {

using test::FatVolume;
using test::RunUnprivileged;
using test::TestDir;
using Names = std::vector<std::string>;

constexpr uid_t kNobody = 65534;  // whom RunUnprivileged runs as
constexpr uid_t kSomeoneElse = 4321;

// An entry made before the run, under the test's folder: a file, a folder, a symbolic link
// to target or a hard link to the file target. The runs' user owns it unless told.
struct Entry {
    std::string name;
    char kind = 'f';  // 'f', 'd', 'l' (symbolic link), 'h' (hard link)
    std::string target = {};
    mode_t mode = 0;  // 0: as made
    uid_t owner = kNobody;
};

struct Rename {
    std::string oldName;
    std::string newName;
    std::string reason;  // what the rename answers: empty when it renames
};

struct Case {
    const char* what;
    std::vector<Entry> entries;
    std::vector<Rename> run;
};

Entry Folder(std::string name, mode_t mode = 0, uid_t owner = kNobody)
{
    return {std::move(name), 'd', {}, mode, owner};
}

Entry Owned(std::string name, uid_t owner)
{
    return {std::move(name), 'f', {}, 0666, owner};
}

const std::string kNul("\0", 1);
const std::string kExists = std::strerror(EEXIST);
const std::string kMissing = std::strerror(ENOENT);
const std::string kDenied = std::strerror(EACCES);

const Case kCases[] = {
    {"a free name", {Folder("w"), {"w/a"}}, {{"w/a", "w/n", ""}}},
    {"a name taken by a file, a folder or a broken link",
     {Folder("w"),
      {"w/a"},
      {"w/b"},
      {"w/c"},
      {"w/taken"},
      Folder("w/folder"),
      {"w/link", 'l', "nowhere"}},
     {{"w/a", "w/taken", kExists}, {"w/b", "w/folder", kExists}, {"w/c", "w/link", kExists}}},
    {"a second hard link is another name",
     {Folder("w"), {"w/a"}, {"w/b", 'h', "w/a"}},
     {{"w/a", "w/b", kExists}}},
    {"the same name, by any path",
     {Folder("w"), Folder("w/sub"), {"w/a"}},
     {{"w/a", "w/a", kExists}, {"w/a", "w/./a", kExists}, {"w/a", "w/sub/../a", kExists}}},
    {"a case-only change in a folder that tells case apart",
     {Folder("w"), {"w/a"}, {"w/b"}, {"w/B"}},
     {{"w/a", "w/A", ""}, {"w/b", "w/B", kExists}}},
    {"the old name missing", {Folder("w")}, {{"w/gone", "w/n", kMissing}}},
    {"names taken and freed in the run's order",
     {Folder("w"), {"w/x1"}, {"w/x2"}, {"w/x3"}},
     {{"w/x1", "w/x2", kExists},
      {"w/x2", "w/x4", ""},
      {"w/x1", "w/x2", ""},
      {"w/x3", "w/x2", kExists},
      {"w/x2", "w/x1", ""}}},
    {"two files given one name",
     {Folder("w"), {"w/a"}, {"w/b"}},
     {{"w/a", "w/n", ""}, {"w/b", "w/n", kExists}}},
    {"into a folder below, and a name taken there",
     {Folder("w"), Folder("w/sub"), {"w/sub/n2"}, {"w/a"}, {"w/b"}},
     {{"w/a", "w/sub/n1", ""}, {"w/b", "w/sub/n2", kExists}, {"w/sub/n1", "w/sub/n3", ""}}},
    {"a folder below that is missing or a file",
     {Folder("w"), {"w/a"}, {"w/f"}},
     {{"w/a", "w/missing/n", kMissing}, {"w/a", "w/f/n", std::strerror(ENOTDIR)}}},
    {"a link within the folder is followed, one out of it is not",
     {Folder("w"),
      Folder("w/sub"),
      Folder("elsewhere"),
      {"w/in", 'l', "sub"},
      {"w/out", 'l', "../elsewhere"},
      {"w/a"},
      {"w/b"},
      {"w/c"}},
     {{"w/a", "w/in/n1", ""},
      {"w/b", "w/out/n2", kOutsideTheFolder},
      {"w/b", "w/../n3", kOutsideTheFolder},
      {"w/c", "w/sub/../n4", ""}}},
    {"a name too long",
     {Folder("w"), {"w/a"}},
     {{"w/a", "w/" + std::string(300, 'x'), std::strerror(ENAMETOOLONG)}}},
    {"names the system keeps for itself",
     {Folder("w"), {"w/a"}},
     {{"w/a", "w/.", kExists}, {"w/a", "w/..", kExists}, {"w/a", "w/", kMissing}}},
    {"a NUL byte in either name",
     {Folder("w"), {"w/a"}},
     {{"w/a", "w/n" + kNul + "1", std::strerror(EINVAL)},
      {"w/a" + kNul + "x", "w/n", std::strerror(EINVAL)}}},
    {"a folder that may be read but not changed",
     {Folder("w", 0555), {"w/a"}},
     {{"w/a", "w/n", kDenied}}},
    {"a folder that may not be searched",
     {Folder("w", 0666), {"w/a"}, {"w/n2"}},
     {{"w/a", "w/n1", kDenied}, {"w/a", "w/n2", kDenied}}},
    {"a folder of another user's",
     {Folder("w", 0755, kSomeoneElse), {"w/a"}},
     {{"w/a", "w/n", kDenied}}},
    {"a folder below that may not be changed",
     {Folder("w"), Folder("w/sub", 0555), {"w/a"}, {"w/sub/n2"}},
     {{"w/a", "w/sub/n1", kDenied}, {"w/a", "w/sub/n2", kExists}}},
    // Only the file's owner, the folder's owner or root may take a name away.
    {"a sticky folder: another user's file stays, one's own goes",
     {Folder("w", 01777, kSomeoneElse), Owned("w/theirs", kSomeoneElse), Owned("w/mine", kNobody)},
     {{"w/theirs", "w/n1", std::strerror(EPERM)}, {"w/mine", "w/n2", ""}}},
    {"a sticky folder of one's own: another user's file goes",
     {Folder("w", 01777), Owned("w/theirs", kSomeoneElse)},
     {{"w/theirs", "w/n", ""}}},
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.what;
}

// The entries in their order, then each one's owner and rights, the last one's first, so
// that a folder's rights are set once what is in it is made.
void Make(const TestDir& dir, const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries) {
        switch (entry.kind) {
        case 'd':
            dir.createDir(entry.name);
            break;
        case 'l':
            dir.createLink(entry.target, entry.name);
            break;
        case 'h':
            ASSERT_EQ(link((dir / entry.target).c_str(), (dir / entry.name).c_str()), 0)
                << entry.name;
            break;
        default:
            dir.createFile(entry.name, entry.name);
        }
    }
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const std::string path = dir / entry->name;
        if (geteuid() == 0) {
            ASSERT_EQ(lchown(path.c_str(), entry->owner, entry->owner), 0) << entry->name;
        }
        if (entry->mode != 0) {
            ASSERT_EQ(chmod(path.c_str(), entry->mode), 0) << entry->name;
        }
    }
}

// The forecast of the whole run, then the run, each rename through RenameOnDiskFrom from
// way: 0 when each rename answered as foreseen and as the case says; every other answer is
// written out.
int ForecastThenRename(const TestDir& dir, const std::vector<Rename>& run, RenameStrategy way)
{
    RenameForecast forecast;
    std::vector<RenameResult> foreseen;
    for (const Rename& rename : run)
        foreseen.push_back(forecast(dir / rename.oldName, dir / rename.newName));
    int wrong = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        const RenameResult done =
            RenameOnDiskFrom(way, dir / run[i].oldName, dir / run[i].newName, SystemRenameCalls());
        if (done.Renamed != foreseen[i].Renamed || done.Reason != foreseen[i].Reason ||
            done.Reason != run[i].reason || done.Renamed != run[i].reason.empty()) {
            std::fprintf(stderr, "rename %zu: foreseen \"%s\", renamed \"%s\", expected \"%s\"\n",
                         i, foreseen[i].Reason.c_str(), done.Reason.c_str(), run[i].reason.c_str());
            wrong = 1;
        }
    }
    return wrong;
}

// Whether the case hands entries to other users, which takes root.
bool OthersOwn(const Case& c)
{
    for (const Entry& entry : c.entries) {
        if (entry.owner != kNobody)
            return true;
    }
    return false;
}

void ForecastThenRename(const Case& c, RenameStrategy way)
{
    TestDir dir;
    chmod(dir.path().c_str(), 0755);
    ASSERT_NO_FATAL_FAILURE(Make(dir, c.entries));
    EXPECT_EQ(RunUnprivileged([&] { return ForecastThenRename(dir, c.run, way); }), 0) << c.what;
}

class ForecastBesideRename : public testing::TestWithParam<std::tuple<Case, RenameStrategy>> { };

TEST_P(ForecastBesideRename, AnswersAsTheRenameDoes)
{
    const auto& [c, way] = GetParam();
    if (OthersOwn(c) && geteuid() != 0)
        GTEST_SKIP() << "handing files to other users takes root";
    ForecastThenRename(c, way);
}

INSTANTIATE_TEST_SUITE_P(
    RenameForecast, ForecastBesideRename,
    testing::Combine(testing::ValuesIn(kCases), test::AllStrategies()),
    [](const testing::TestParamInfo<std::tuple<Case, RenameStrategy>>& info) {
        std::string name;
        for (const char* c = std::get<0>(info.param).what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name + "_" + test::StrategyName({std::get<1>(info.param), info.index});
    });

// Where two refusals meet, the forecast answers the one the kernel's rename meets first, as
// the no-replace flag's rename does: a name taken or an old name missing before the right
// to change the folder. (The fallbacks' own checks come first for them: the right to take
// the old name away before linking it, a reservation before the old name is sought.)
TEST(RenameForecast, WhereTwoRefusalsMeetAnswersAsTheKernelsRename)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "handing files to other users takes root";
    const Case cases[] = {
        {"a name taken and an old name missing",
         {Folder("w"), {"w/taken"}},
         {{"w/gone", "w/taken", kMissing}}},
        {"a folder that may not be changed, a name taken and an old name missing",
         {Folder("w", 0555), {"w/a"}, {"w/taken"}},
         {{"w/a", "w/taken", kExists}, {"w/gone", "w/n", kMissing}}},
        {"a sticky folder, another user's file and a name taken",
         {Folder("w", 01777, kSomeoneElse), Owned("w/theirs", kSomeoneElse),
          Owned("w/taken", kSomeoneElse)},
         {{"w/theirs", "w/taken", kExists}}},
    };
    for (const Case& c : cases)
        ForecastThenRename(c, RenameStrategy::NoReplaceFlag);
}

// On a FAT volume, where every way ends at the reservation: a name in other case is the
// same name, a move onto another volume is refused, and so is any rename on a volume mounted
// read-only. (A case-only change: FatVolume.PreviewOfACaseOnlyChangeAnswersAsTheApply.)
TEST_F(FatVolume, ForecastAnswersAsTheRenameDoes)
{
    for (const char* name : {"fat/IMG_1.JPG", "fat/Holiday 2.JPG", "a.txt"})
        m_dir.createFile(name, name);
    const std::vector<Rename> run = {
        {"fat/IMG_1.JPG", "fat/holiday 2.jpg", kExists},
        {"a.txt", "fat/n.txt", std::strerror(EXDEV)},
        {"fat/IMG_1.JPG", "fat/n.jpg", ""},
    };
    EXPECT_EQ(ForecastThenRename(m_dir, run, RenameStrategy::NoReplaceFlag), 0);
    EXPECT_EQ(m_dir.names("fat"), (Names{"Holiday 2.JPG", "n.jpg"}));

    ASSERT_NO_FATAL_FAILURE(remountReadOnly());
    EXPECT_EQ(ForecastThenRename(m_dir, {{"fat/n.jpg", "fat/m.jpg", std::strerror(EROFS)}},
                                 RenameStrategy::NoReplaceFlag),
              0);
}

// The forecast makes its system calls through the same table as the rename: where the
// folder cannot be listed it looks each name up, and a right the table refuses is refused
// alike by the rename that asks it.
TEST(RenameForecast, MakesItsSystemCallsThroughTheRenamesTable)
{
    TestDir dir;
    dir.createFile("a", "a");
    dir.createFile("taken", "taken");
    RenameCalls unlisted = SystemRenameCalls();
    int lookups = 0;
    unlisted.openat = [real = unlisted.openat](int folder, const char* name, int flags,
                                               mode_t mode) {
        if (std::string(name) == ".") {
            errno = EACCES;
            return -1;
        }
        return real(folder, name, flags, mode);
    };
    test::Before(unlisted.fstatat, [&] { ++lookups; });
    RenameForecast forecast(unlisted);
    EXPECT_EQ(forecast(dir / "a", dir / "taken").Reason, kExists);
    EXPECT_TRUE(forecast(dir / "a", dir / "n").Renamed);
    EXPECT_EQ(forecast(dir / "a", dir / "m").Reason, kMissing);
    EXPECT_GE(lookups, 3);

    RenameCalls refused = SystemRenameCalls();
    test::Fail(refused.faccessat, EACCES);
    const RenameResult foreseen = RenameForecast(refused)(dir / "a", dir / "n");
    const RenameResult done =
        RenameOnDiskFrom(RenameStrategy::LinkThenUnlink, dir / "a", dir / "n", refused);
    EXPECT_EQ(foreseen.Reason, kDenied);
    EXPECT_EQ(done.Reason, kDenied);
    EXPECT_EQ(dir.names(), (Names{"a", "taken"}));
}

}  // namespace
}  // namespace tallywise
