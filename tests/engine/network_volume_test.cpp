// An Apply and its undo on one real volume through FUSE, which network_volumes_e2e.sh
// mounts: TALLYWISE_MOUNTED is a folder as the mount shows it, TALLYWISE_SERVER the same
// folder as its server sees it behind the mount's back (the mount itself where no other
// way leads to it), TALLYWISE_SERVER_UID the user the mount logs in as where not root, and
// TALLYWISE_ATOMIC says whether the volume's renames refuse a taken
// name atomically (1) or not (0).
#include "engine/disk_operations.h"
#include "engine/rename_engine.h"
#include "engine/rename_undo.h"
#include "platform/atomic_renames_posix.h"
#include "platform/rename_forecast.h"
#include "platform/rename_on_disk.h"
#include "tests/engine/lines_of.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tallywise {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::string Setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A folder of the test's own on the volume, as the mount and as the server see it.
class NetworkVolume : public testing::Test {
protected:
    void SetUp() override
    {
        if (Setting("TALLYWISE_MOUNTED").empty())
            GTEST_SKIP() << "no volume given: network_volumes_e2e.sh mounts one";
        const std::string folder = "/" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "." +
            std::to_string(getpid());
        m_mounted = Setting("TALLYWISE_MOUNTED") + folder;
        m_server = Setting("TALLYWISE_SERVER") + folder;
        fs::create_directory(m_server);
        fs::permissions(m_server, fs::perms::all);
    }

    void TearDown() override
    {
        if (!m_server.empty())
            fs::remove_all(m_server);
    }

    // Makes name on the server with content, its times set to seconds since the epoch, owned
    // by the user the volume logs in as where that is not the server's root
    // (TALLYWISE_SERVER_UID): a user's own files.
    void make(const std::string& name, const std::string& content, time_t seconds)
    {
        std::ofstream(m_server + "/" + name, std::ios::binary) << content;
        if (const std::string owner = Setting("TALLYWISE_SERVER_UID"); !owner.empty()) {
            const auto uid = static_cast<uid_t>(std::stoul(owner));
            ASSERT_EQ(chown((m_server + "/" + name).c_str(), uid, uid), 0);
        }
        const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (m_server + "/" + name).c_str(), times, 0), 0);
    }

    std::map<std::string, std::string> contents() const
    {
        std::map<std::string, std::string> contents;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_server)) {
            std::ifstream in(entry.path(), std::ios::binary);
            contents[entry.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
        return contents;
    }

    std::string m_mounted;
    std::string m_server;
};

RenameOptions Numbered(const std::string& baseName)
{
    RenameOptions options;
    options.BaseName = baseName;
    options.StartNumber = 1;
    options.NumberOfDigits = 3;
    return options;
}

TEST_F(NetworkVolume, UndoRefusesFilesReplacedOnTheServer)
{
    // Each of its own size and time, as a camera's files are.
    make("a.jpg", "a", 1000000000);
    make("b.jpg", "bb", 1000000100);
    make("c.jpg", "ccc", 1000000200);
    make("d.jpg", "dddd", 1000000300);
    std::vector<CandidateFile> candidates;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"})
        candidates.push_back({m_mounted + "/" + name, true});
    RenameReport applied = DoRename(Numbered("n"), candidates, true);
    ASSERT_EQ(applied.Renamed, 4u) << LinesOf(applied.Lines).front();

    // On the server: n001 moved away and a new file of its size made under its name; n002
    // and n003 exchanged; n004 left alone.
    fs::rename(m_server + "/n001.jpg", m_server + "/away.jpg");
    std::ofstream(m_server + "/n001.jpg", std::ios::binary) << "x";
    fs::rename(m_server + "/n002.jpg", m_server + "/swap.jpg");
    fs::rename(m_server + "/n003.jpg", m_server + "/n002.jpg");
    fs::rename(m_server + "/swap.jpg", m_server + "/n003.jpg");

    RenameReport undone;
    UndoRenameInto(undone, applied.Done, SystemDisk(), HostPathStyle());
    const std::string replaced = std::string("  (not renamed: ") + kRenamedFileReplaced + ")";
    EXPECT_EQ(
        LinesOf(undone.Lines),
        (Lines{"d.jpg <- n004.jpg", "c.jpg <- n003.jpg" + replaced, "b.jpg <- n002.jpg" + replaced,
               "a.jpg <- n001.jpg" + replaced, "", "1 file(s) renamed back."}));
    EXPECT_EQ(contents(),
              (std::map<std::string, std::string>{{"away.jpg", "a"},
                                                  {"d.jpg", "dddd"},
                                                  {"n001.jpg", "x"},
                                                  {"n002.jpg", "ccc"},
                                                  {"n003.jpg", "bb"}}));
}

// The forecast of each rename against the rename itself on the volume: it answers as the
// rename does, or says that only the rename can tell. A new name in other case with letters
// beyond ASCII ("\xc3\xa9t\xc3\xa9 1.jpg" beside "\xc3\x89t\xc3\xa9 1.jpg") and a folder that the
// server's user may not change, though the mount shows it as any other.
TEST_F(NetworkVolume, ForecastAnswersAsTheRenames)
{
    make("\xc3\x89t\xc3\xa9 1.jpg", "E", 1000000000);
    make("b.jpg", "b", 1000000100);
    make("c.jpg", "c", 1000000200);
    fs::create_directory(m_server + "/locked");
    make("locked/d.jpg", "d", 1000000300);
    fs::permissions(m_server + "/locked",
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::pair<std::string, std::string> renames[] = {
        {"b.jpg", "\xc3\xa9t\xc3\xa9 1.jpg"},  // été 1.jpg
        {"c.jpg", "\xc3\xa9t\xc3\xa9 2.jpg"},
        {"locked/d.jpg", "locked/e.jpg"},
    };
    RenameForecast forecast;
    std::vector<RenameResult> foreseen;
    for (const auto& [from, to] : renames)
        foreseen.push_back(forecast(m_mounted + "/" + from, m_mounted + "/" + to));
    for (std::size_t i = 0; i < std::size(renames); ++i) {
        const auto& [from, to] = renames[i];
        const RenameResult done = RenameOnDisk(m_mounted + "/" + from, m_mounted + "/" + to);
        EXPECT_TRUE(foreseen[i].Uncertain ||
                    (foreseen[i].Renamed == done.Renamed && foreseen[i].Reason == done.Reason))
            << from << " -> " << to << ": foreseen \"" << foreseen[i].Reason << "\", renamed \""
            << done.Reason << "\"";
    }
    fs::permissions(m_server + "/locked", fs::perms::all);
}

// Another program creates each new name on the server, exclusively, at a random moment of
// its rename: at once for a quarter of them, else up to one and a half times as long after
// it began as renames take there. Where the volume refuses a taken name atomically it keeps every
// file; where it cannot, RenamesRefuseAtomically says so; either way every file the Apply renames
// stays.
TEST_F(NetworkVolume, ApplyAgainstACreatorOnTheServer)
{
    constexpr std::size_t kCount = 100;
    std::vector<CandidateFile> candidates;
    for (std::size_t i = 0; i < kCount; ++i) {
        make("old " + std::to_string(i), "ours " + std::to_string(1000 + i), 1000000000);
        candidates.push_back({m_mounted + "/old " + std::to_string(i), true});
    }
    const auto newName = [](std::size_t i) {
        return "new " + std::to_string(1000 + i + 1).substr(1);
    };
    std::atomic<long> begun{-1};
    std::atomic<bool> applying{true};
    std::atomic<long> renameMicroseconds{1000};  // a running mean
    std::vector<bool> struck(kCount, false);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> delay(-0.5, 1.5);
    std::vector<double> delays(kCount);
    for (double& d : delays)
        d = std::max(0.0, delay(random));
    std::thread creator([&] {
        for (long done = -1; applying.load();) {
            const long now = begun.load();
            if (now <= done) {
                std::this_thread::yield();
                continue;
            }
            done = now;
            std::this_thread::sleep_for(std::chrono::microseconds(
                static_cast<long>(delays[now] * renameMicroseconds.load())));
            const std::string theirs = "theirs " + std::to_string(1000 + now);
            const int fd = open((m_server + "/" + newName(now)).c_str(),
                                O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
            struck[now] = fd >= 0 &&
                write(fd, theirs.data(), theirs.size()) == static_cast<ssize_t>(theirs.size());
            if (fd >= 0)
                close(fd);
        }
    });
    DiskOperations disk = SystemDisk();
    long index = 0;
    disk.Rename = [&, rename = disk.Rename](const std::string& from, const std::string& to) {
        begun.store(index++);
        const auto start = std::chrono::steady_clock::now();
        const RenameResult result = rename(from, to);
        const long took = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::steady_clock::now() - start)
                              .count();
        renameMicroseconds.store((renameMicroseconds.load() * 7 + took) / 8);
        return result;
    };
    const RenameReport applied = ApplyRename(Numbered("new "), candidates, disk, HostPathStyle());
    applying.store(false);
    creator.join();

    std::multiset<std::string> present;
    for (const auto& [name, content] : contents())
        present.insert(content);
    std::size_t theirsGone = 0;
    std::size_t struckCount = 0;
    for (std::size_t i = 0; i < kCount; ++i) {
        EXPECT_EQ(present.count("ours " + std::to_string(1000 + i)), 1u) << "file " << i;
        struckCount += struck[i];
        theirsGone += struck[i] && present.count("theirs " + std::to_string(1000 + i)) == 0;
    }
    EXPECT_GT(struckCount, 0u) << "the creator never struck: the race was not run";
    EXPECT_GT(applied.Renamed, 0u);

    const int folder = open(m_mounted.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    const bool atomic = RenamesRefuseAtomically(folder);
    close(folder);
    std::cout << theirsGone << " of the " << struckCount << " files the creator made are gone, "
              << applied.Renamed << " renamed" << std::endl;
    if (Setting("TALLYWISE_ATOMIC") == "1") {
        EXPECT_TRUE(atomic);
        EXPECT_EQ(theirsGone, 0u);
    } else {
        EXPECT_FALSE(atomic);
    }
}

}  // namespace
}  // namespace tallywise
