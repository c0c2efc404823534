// Another program creates files under the names a run is about to take, at every moment
// of each rename and on every way RenameOnDisk renames: none of its files is replaced,
// every original file is still there once, and the count says how many moved.
#include "engine/rename_engine.h"
#include "platform/rename_calls.h"
#include "platform/rename_strategies.h"
#include "tests/engine/disk_with.h"
#include "tests/engine/lines_of.h"
#include "tests/platform/every_strategy.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <new>
#include <string>
#include <thread>
#include <vector>

namespace tallywise {
namespace {

using Clock = std::chrono::steady_clock;
using test::StartUnprivileged;
using test::TestDir;
using test::WaitForChild;

constexpr int kFiles = 300;

// What the run and the other program share: the file the run is about to rename, the
// file the other program has seen it start, and which new names the other program made.
struct Shared {
    std::atomic<int> renaming{-1};
    std::atomic<int> seen{-1};
    std::atomic<bool> done{false};
    std::atomic<bool> created[kFiles] = {};
};

std::string OldName(int i)
{
    return "a" + std::to_string(i) + ".txt";
}

std::string NewName(int i)
{
    return "n" + std::to_string(i) + ".txt";
}

std::string Original(int i)
{
    return "original " + std::to_string(i);
}

std::string Theirs(int i)
{
    return "another program's " + std::to_string(i);
}

// The other program: once the run starts on a file, it waits a varying moment of up to
// 30 microseconds, so that its creation falls anywhere within the rename, then creates
// the file's new name as ordinary programs do (no O_EXCL). It runs as another user, as
// such programs do, so it may not write into the run's files, reservations included.
int CreateWhileRenaming(const TestDir& dir, Shared& shared)
{
    std::uint32_t random = 12345;
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    while (!shared.done && Clock::now() < giveUp) {
        const int i = shared.renaming;
        if (i == shared.seen) {
            std::this_thread::yield();
            continue;
        }
        shared.seen = i;
        random = random * 1103515245u + 12345u;
        const auto at = Clock::now() + std::chrono::nanoseconds(random % 30000);
        while (Clock::now() < at) { }
        const int fd =
            open((dir / NewName(i)).c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0)
            continue;
        const std::string content = Theirs(i);
        const bool written =
            write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
        close(fd);
        if (!written)
            return 1;
        shared.created[i] = true;
    }
    return 0;
}

class RaceOnEveryPath : public test::StrategyTest { };

TEST_P(RaceOnEveryPath, NoFileIsReplacedOrLost)
{
    TestDir dir;
    chmod(dir.path().c_str(), 0777);
    std::vector<CandidateFile> candidates;
    for (int i = 0; i < kFiles; ++i) {
        dir.createFile(OldName(i), Original(i));
        // Read-only, so that the other program cannot write into an original either.
        chmod((dir / OldName(i)).c_str(), 0444);
        candidates.push_back({dir / OldName(i), true});
    }
    void* memory =
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    Shared& shared = *new (memory) Shared;
    const pid_t creator = StartUnprivileged([&] { return CreateWhileRenaming(dir, shared); });

    int next = 0;
    bool creatorAnswers = true;
    const RenameOperation racing = [&](const std::string& from, const std::string& to) {
        // Start only once the other program is on its way to this file's new name.
        shared.renaming = next;
        const auto giveUp = Clock::now() + std::chrono::seconds(1);
        while (creatorAnswers && shared.seen != next) {
            std::this_thread::yield();
            creatorAnswers = Clock::now() < giveUp;
        }
        ++next;
        return RenameOnDiskFrom(GetParam(), from, to, SystemRenameCalls());
    };
    RenameOptions options;
    options.BaseName = "n";
    const std::vector<std::string> lines =
        LinesOf(ApplyRename(options, candidates, RenamingThrough(racing), PosixPathStyle()).Lines);
    shared.done = true;
    ASSERT_EQ(WaitForChild(creator), 0);

    std::map<std::string, std::string> nameOf;  // content -> the one name that holds it
    for (const std::string& name : dir.names()) {
        const std::string content = dir.content(name);
        EXPECT_TRUE(nameOf.emplace(content, name).second)
            << name << " and " << nameOf[content] << " both hold \"" << content << "\"";
    }
    int renamed = 0;
    int theirs = 0;
    for (int i = 0; i < kFiles; ++i) {
        if (shared.created[i]) {
            ++theirs;
            EXPECT_EQ(nameOf[Theirs(i)], NewName(i)) << "the other program's file was replaced";
        }
        const std::string& name = nameOf[Original(i)];
        EXPECT_TRUE(name == OldName(i) || name == NewName(i)) << Original(i) << " is lost";
        renamed += name == NewName(i);
    }
    EXPECT_EQ(nameOf.size(), static_cast<std::size_t>(kFiles + theirs)) << "a stray file remains";
    EXPECT_EQ(lines[kFiles + 1], std::to_string(renamed) + " file(s) renamed.");
    RecordProperty("created_by_the_other_program", theirs);
    shared.~Shared();
    munmap(memory, sizeof(Shared));
}

INSTANTIATE_TEST_SUITE_P(RenameOnDisk, RaceOnEveryPath, test::AllStrategies(), test::StrategyName);

}  // namespace
}  // namespace tallywise
