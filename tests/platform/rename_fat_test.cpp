// A whole Apply on a real FAT volume mounted through FUSE (fusefat), a file system that
// refuses both the no-replace flag and hard links, finds names without regard to case and
// gives no file handles: the preview before it and the undo after it too.
#include "engine/rename_engine.h"
#include "engine/rename_undo.h"
#include "platform/rename_calls.h"
#include "platform/rename_on_disk.h"
#include "platform/rename_strategies.h"
#include "tests/engine/lines_of.h"
#include "tests/platform/faulty_calls.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace tallywise {
namespace {

using Names = std::vector<std::string>;
using test::BeforeEveryCall;
using test::TestDir;

// The full path of program, looked up in PATH and the system folders; empty when absent.
std::string FindProgram(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(std::string(path ? path : "") + ":/usr/sbin:/sbin:/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + program;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// Runs a program with its output thrown away and answers its exit status.
int RunQuietly(const std::vector<std::string>& command)
{
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& argument : command)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

class FatVolume : public testing::Test {
protected:
    void SetUp() override
    {
        if (access("/dev/fuse", R_OK | W_OK) != 0)
            GTEST_SKIP() << "/dev/fuse is missing or closed to this user: no FUSE volume mounts";
        const std::string mkfs = FindProgram("mkfs.fat");
        const std::string fusefat = FindProgram("fusefat");
        m_fusermount = FindProgram("fusermount");
        if (m_fusermount.empty())
            m_fusermount = FindProgram("fusermount3");
        if (mkfs.empty() || fusefat.empty() || m_fusermount.empty())
            GTEST_SKIP() << "mkfs.fat, fusefat or fusermount is missing (Debian packages "
                            "dosfstools, fusefat): no FAT volume mounts";
        m_dir.createDir("fat");
        ASSERT_EQ(RunQuietly({mkfs, "-C", m_dir / "fat.img", "4096"}), 0) << "mkfs.fat failed";
        ASSERT_EQ(RunQuietly({fusefat, "-o", "rw+", m_dir / "fat.img", m_dir / "fat"}), 0)
            << "fusefat could not mount the FAT image";
        m_mounted = true;
    }

    void TearDown() override
    {
        if (m_mounted) {
            EXPECT_EQ(RunQuietly({m_fusermount, "-u", m_dir / "fat"}), 0)
                << "the FAT volume stays mounted";
        }
    }

    std::string onVolume(const std::string& name) const { return m_dir / ("fat/" + name); }

    TestDir m_dir;
    std::string m_fusermount;
    bool m_mounted = false;
};

TEST_F(FatVolume, ApplyRenamesWithoutReplacingAnything)
{
    m_dir.createFile("fat/a.txt");
    errno = 0;
    EXPECT_NE(renameat2(AT_FDCWD, onVolume("a.txt").c_str(), AT_FDCWD, onVolume("b.txt").c_str(),
                        RENAME_NOREPLACE),
              0);
    EXPECT_EQ(errno, EINVAL) << "the volume should refuse the no-replace flag";
    EXPECT_NE(link(onVolume("a.txt").c_str(), onVolume("b.txt").c_str()), 0);
    EXPECT_EQ(errno, EPERM) << "the volume should refuse hard links";
    ASSERT_EQ(unlink(onVolume("a.txt").c_str()), 0);

    const Names old = {"IMG_1.JPG", "IMG_2.JPG", "IMG_3.JPG", "IMG_4.JPG"};
    std::vector<CandidateFile> candidates;
    for (const std::string& name : old) {
        m_dir.createFile("fat/" + name, name);
        candidates.push_back({onVolume(name), true});
    }
    // Held by an unlisted file, and by one spelled in other case, which FAT takes as one name.
    m_dir.createFile("fat/Holiday 002.JPG", "keep 2");
    m_dir.createFile("fat/holiday 004.jpg", "keep 4");

    RenameOptions options;
    options.BaseName = "Holiday";
    options.AppendString = " ";
    options.StartNumber = 1;
    options.NumberOfDigits = 3;
    // The preview foresees the two refusals, the one by a name in other case too.
    const RenameReport preview = DoRename(options, candidates, false);
    RenameReport applied = DoRename(options, candidates, true);
    const Names lines = LinesOf(applied.Lines);
    EXPECT_EQ(lines[5], "2 file(s) renamed.");
    const Names previewLines = LinesOf(preview.Lines);
    EXPECT_EQ(Names(previewLines.begin(), previewLines.begin() + 4),
              Names(lines.begin(), lines.begin() + 4));
    EXPECT_EQ(preview.RefusedLines, applied.RefusedLines);
    EXPECT_EQ(applied.RefusedLines, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(m_dir.names("fat"),
              (Names{"Holiday 001.JPG", "Holiday 002.JPG", "Holiday 003.JPG", "IMG_2.JPG",
                     "IMG_4.JPG", "holiday 004.jpg"}));
    EXPECT_EQ(m_dir.content("fat/Holiday 001.JPG"), "IMG_1.JPG");
    EXPECT_EQ(m_dir.content("fat/Holiday 002.JPG"), "keep 2");
    EXPECT_EQ(m_dir.content("fat/Holiday 003.JPG"), "IMG_3.JPG");
    EXPECT_EQ(m_dir.content("fat/holiday 004.jpg"), "keep 4");
    EXPECT_EQ(m_dir.content("fat/IMG_2.JPG"), "IMG_2.JPG");

    // A volume without file handles tells its files apart by inode: the undo finds both.
    RenameReport undone;
    UndoRenameInto(undone, applied.Done, SystemDisk(), HostPathStyle());
    EXPECT_EQ(LinesOf(undone.Lines).back(), "2 file(s) renamed back.");
    EXPECT_EQ(m_dir.names("fat"),
              (Names{"Holiday 002.JPG", "IMG_1.JPG", "IMG_2.JPG", "IMG_3.JPG", "IMG_4.JPG",
                     "holiday 004.jpg"}));
    EXPECT_EQ(m_dir.content("fat/IMG_3.JPG"), "IMG_3.JPG");
}

// A new name that is the old one in other case: the preview answers as the Apply does,
// which respells the entry only where the volume shows both spellings as one file.
TEST_F(FatVolume, PreviewOfACaseOnlyChangeAnswersAsTheApply)
{
    m_dir.createFile("fat/IMG_1.JPG", "photo");
    RenameOptions options;
    options.BaseName = "img_";
    options.StartNumber = 1;
    const std::vector<CandidateFile> candidates = {{onVolume("IMG_1.JPG"), true}};
    const RenameReport preview = DoRename(options, candidates, false);
    const RenameReport applied = DoRename(options, candidates, true);
    EXPECT_EQ(LinesOf(preview.Lines)[0], LinesOf(applied.Lines)[0]);
    EXPECT_EQ(preview.RefusedLines, applied.RefusedLines);
    EXPECT_EQ(m_dir.names("fat").size(), 1u);
}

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

}  // namespace
}  // namespace tallywise
