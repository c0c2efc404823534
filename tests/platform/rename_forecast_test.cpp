// RenameForecast beside the rename it foresees, on real folders: for each case and on every
// way RenameOnDisk renames, a forecast of the whole run, made first, answers each rename as
// the rename then does, in the same words. The runs are made as user 65534 where the test
// runs as root, so that the folders' rights hold.
#include "platform/case_class.h"
#include "platform/rename_calls.h"
#include "platform/rename_forecast.h"
#include "platform/rename_on_disk.h"
#include "platform/rename_strategies.h"
#include "tests/platform/every_strategy.h"
#include "tests/platform/exfat_volume.h"
#include "tests/platform/fat_volume.h"
#include "tests/platform/faulty_calls.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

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

using test::ExfatVolume;
using test::FatVolume;
using test::RunUnprivileged;
using test::TestDir;
using Names = std::vector<std::string>;

constexpr uid_t kNobody = 65534;  // whom RunUnprivileged runs as
constexpr uid_t kSomeoneElse = 4321;

// An entry made before the run, under the test's folder: a file, a folder, a symbolic link
// to target, a hard link to the file target, or a folder onto which the folder target is
// bound (a bind mount of the same file system). The runs' user owns it unless told; flags
// are the file system's own (FS_APPEND_FL, FS_IMMUTABLE_FL), set last.
struct Entry {
    std::string name;
    char kind = 'f';  // 'f', 'd', 'l' (symbolic link), 'h' (hard link), 'm' (bind mount)
    std::string target = {};
    mode_t mode = 0;  // 0: as made
    uid_t owner = kNobody;
    int flags = 0;
};

struct Rename {
    std::string oldName;
    std::string newName;
    std::string reason;  // what the rename answers: empty when it renames
    bool uncertain = false;  // the forecast cannot tell, and says so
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

Entry Flagged(std::string name, int flags)
{
    return {std::move(name), 'd', {}, 0, kNobody, flags};
}

Entry BoundTo(std::string name, std::string target)
{
    return {std::move(name), 'm', std::move(target)};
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
    // Where the folder reached cannot be searched, where it lies cannot be told either: the
    // rename there is refused for that, not as outside.
    {"a folder below that may not be searched",
     {Folder("w"), Folder("w/sub", 0600), {"w/a"}},
     {{"w/a", "w/sub/x.jpg", kDenied}, {"w/a", "w/sub/../y.jpg", kDenied}}},
    // The kernel compares mounts, not devices: a folder bound onto another of the same file
    // system is a mount of its own.
    {"a folder below that is a bind mount of the same file system",
     {Folder("w"),
      Folder("w/sub"),
      Folder("elsewhere"),
      {"elsewhere/b"},
      {"w/a"},
      BoundTo("w/sub", "elsewhere")},
     {{"w/a", "w/sub/n1", std::strerror(EXDEV)}, {"w/sub/b", "w/sub/n2", ""}}},
    {"folders flagged append-only or immutable",
     {Folder("w"),
      Flagged("w/grows", FS_APPEND_FL),
      {"w/grows/a"},
      Flagged("w/fixed", FS_IMMUTABLE_FL),
      {"w/fixed/b"}},
     {{"w/grows/a", "w/grows/n1", std::strerror(EPERM)},
      {"w/fixed/b", "w/fixed/n2", std::strerror(EPERM)}}},
    {"files flagged append-only or immutable in an ordinary folder",
     {Folder("w"),
      {"w/grows", 'f', {}, 0, kNobody, FS_APPEND_FL},
      {"w/fixed", 'f', {}, 0, kNobody, FS_IMMUTABLE_FL},
      {"w/plain"}},
     {{"w/grows", "w/n1", std::strerror(EPERM)},
      {"w/fixed", "w/n2", std::strerror(EPERM)},
      {"w/plain", "w/n3", ""}}},
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.what;
}

// Sets the file system's flags of the entry at path (FS_IOC_SETFLAGS, as chattr does): 0,
// or the error.
int SetFlags(const std::string& path, int flags)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int now = 0;
    int error = ioctl(fd, FS_IOC_GETFLAGS, &now) == 0 ? 0 : errno;
    now = (now & ~(FS_APPEND_FL | FS_IMMUTABLE_FL)) | flags;
    if (error == 0 && ioctl(fd, FS_IOC_SETFLAGS, &now) != 0)
        error = errno;
    close(fd);
    return error;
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
        case 'm':
            break;  // bound in the run's own mount namespace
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
    for (const Entry& entry : entries) {
        if (entry.flags != 0) {
            ASSERT_EQ(SetFlags(dir / entry.name, entry.flags), 0) << entry.name;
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
        const bool asForeseen = run[i].uncertain ? foreseen[i].Uncertain
                                                 : !foreseen[i].Uncertain &&
                done.Renamed == foreseen[i].Renamed && done.Reason == foreseen[i].Reason;
        if (!asForeseen || done.Reason != run[i].reason || done.Renamed != run[i].reason.empty()) {
            std::fprintf(stderr, "rename %zu: foreseen \"%s\", renamed \"%s\", expected \"%s\"\n",
                         i, foreseen[i].Reason.c_str(), done.Reason.c_str(), run[i].reason.c_str());
            wrong = 1;
        }
    }
    return wrong;
}

// Whether the case hands entries to other users, flags them or mounts, which takes root.
bool TakesRoot(const Case& c)
{
    for (const Entry& entry : c.entries) {
        if (entry.owner != kNobody || entry.flags != 0 || entry.kind == 'm')
            return true;
    }
    return false;
}

// The status of a run that could not bind its folders.
constexpr int kCannotMount = 77;

// Runs the case's renames unprivileged; where it binds folders, in a mount namespace of its
// own, which goes with its last process, and the bind mounts with it.
int RunCase(const TestDir& dir, const Case& c, RenameStrategy way)
{
    const auto run = [&] {
        return RunUnprivileged([&] { return ForecastThenRename(dir, c.run, way); });
    };
    if (std::none_of(c.entries.begin(), c.entries.end(),
                     [](const Entry& entry) { return entry.kind == 'm'; }))
        return run();
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            _exit(kCannotMount);
        for (const Entry& entry : c.entries) {
            if (entry.kind == 'm' &&
                mount((dir / entry.target).c_str(), (dir / entry.name).c_str(), nullptr, MS_BIND,
                      nullptr) != 0)
                _exit(kCannotMount);
        }
        _exit(run());
    }
    return test::WaitForChild(child);
}

void ForecastThenRename(const Case& c, RenameStrategy way)
{
    TestDir dir;
    chmod(dir.path().c_str(), 0755);
    ASSERT_NO_FATAL_FAILURE(Make(dir, c.entries));
    const int status = RunCase(dir, c, way);
    // The flags go again, or nothing could remove the test's folder.
    for (const Entry& entry : c.entries) {
        if (entry.flags != 0) {
            EXPECT_EQ(SetFlags(dir / entry.name, 0), 0) << entry.name;
        }
    }
    if (status == kCannotMount)
        GTEST_SKIP() << "no mount namespace to bind folders in: " << c.what << " not run";
    EXPECT_EQ(status, 0) << c.what;
}

class ForecastBesideRename : public testing::TestWithParam<std::tuple<Case, RenameStrategy>> { };

TEST_P(ForecastBesideRename, AnswersAsTheRenameDoes)
{
    const auto& [c, way] = GetParam();
    if (TakesRoot(c) && geteuid() != 0)
        GTEST_SKIP() << "handing files to other users, flagging them and mounting take root";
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

// On an exFAT volume: a name's length counts in UTF-16 units, 255 at most, so a name of
// 400 bytes may be renamed to; the volume finds names without regard to case by its own
// table, letters beyond ASCII too; and where the run changed the names such a letter might
// make one, the forecast cannot tell, and says so.
TEST_F(ExfatVolume, ForecastAnswersAsTheRenameDoes)
{
    std::string e200;
    for (int i = 0; i < 200; ++i)
        e200 += "\xc3\xa9";  // é
    for (const char* name : {"exfat/a.jpg", "exfat/b.jpg", "exfat/c.jpg",
                             "exfat/\xc3\x89t\xc3\xa9 1.jpg", "exfat/d 2.jpg"})
        m_dir.createFile(name, name);
    const std::string tooLong = std::strerror(ENAMETOOLONG);
    std::vector<Rename> run = {
        {"exfat/a.jpg", "exfat/" + e200 + ".jpg", ""},
        {"exfat/b.jpg", "exfat/" + e200 + e200 + ".jpg", tooLong},
        {"exfat/b.jpg", "exfat/\xc3\xa9t\xc3\xa9 1.jpg", kExists},  // été 1.jpg beside Été 1.jpg
        {"exfat/b.jpg", "exfat/\xc3\xa9t\xc3\xa9 2.jpg", ""},
        {"exfat/\xc3\x89t\xc3\xa9 1.jpg", "exfat/n 1.jpg", ""},
        {"exfat/c.jpg", "exfat/\xc3\xa9t\xc3\xa9 1.jpg", "", true},
        {"exfat/d 2.jpg", "exfat/\xc3\x89T\xc3\x89 2.JPG", kExists, true},
    };
    EXPECT_EQ(ForecastThenRename(m_dir, run, RenameStrategy::NoReplaceFlag), 0);
}

// Names a volume might find as one, however it folds letters, share a class; names that
// differ in a digit, a blank or a stop never do.
TEST(CaseClassOf, KeepsWhatNoFoldChangesAndMakesEachRunOfLettersOne)
{
    const struct {
        const char* name;
        const char* kind;
    } cases[] = {
        {"\xc3\x89t\xc3\xa9 1.jpg", "* 1.*"},  // Été 1.jpg
        {"ete 1.JPG", "* 1.*"},
        {"e\xcc\x81te\xcc\x81 1.jpg", "* 1.*"},  // été 1.jpg decomposed
        {"IMG_0001.JPG", "*_0001.*"},
        {"2024-05-01 12.00.jpg", "2024-05-01 12.00.*"},
        {"", ""},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(CaseClassOf(name), kind) << name;
    EXPECT_TRUE(IsAscii("IMG_0001.JPG"));
    EXPECT_FALSE(IsAscii("\xc3\xa9"));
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

// A file's flags and owner are read once a name, however often the forecast is rewound: a
// run made again while the user types asks no file again.
TEST(RenameForecast, RewoundReadsNoFileAgain)
{
    TestDir dir;
    for (const char* name : {"a", "b", "c"})
        dir.createFile(name, name);
    RenameCalls calls = SystemRenameCalls();
    int fileLookups = 0;
    calls.statx = [real = calls.statx, &fileLookups](int folder, const char* name, unsigned mask,
                                                     struct statx* info) {
        if (*name != 0)
            ++fileLookups;
        return real(folder, name, mask, info);
    };
    RenameForecast forecast(calls);
    const auto run = [&] {
        std::vector<bool> renamed;
        for (const char* name : {"a", "b", "c"})
            renamed.push_back(forecast(dir / name, dir / (std::string(name) + "1")).Renamed);
        return renamed;
    };
    const std::vector<bool> first = run();
    const int lookups = fileLookups;
    if (lookups == 0)
        GTEST_SKIP() << "this file system keeps no flags that keep a name: no file is read";
    for (int again = 0; again < 2; ++again) {
        forecast.Rewind();
        EXPECT_EQ(run(), first);
    }
    EXPECT_EQ(fileLookups, lookups);
    EXPECT_EQ(first, (std::vector<bool>{true, true, true}));
}

}  // namespace
}  // namespace tallywise
