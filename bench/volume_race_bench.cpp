// Measures on a volume that a second path reaches behind its back (a network share mounted
// here and its server's own folder, or a folder and a FUSE mount over it) what an Apply
// through the mount loses to another program creating the new names on the server while
// the Apply runs, and what the undo does with files replaced on the server after it.
//
//   volume_race_bench MOUNTED SERVER COUNT MAX_DELAY_US [RUNS]
//
// MOUNTED and SERVER are one folder as the mount and as the server see it. Each run makes,
// in a new folder in it, COUNT files through SERVER and applies "Holiday 0000001.JPG"... to them
// through MOUNTED, while a creator thread creates, for each rename as it begins, its new name
// through SERVER after a random delay of 0 to MAX_DELAY_US microseconds, exclusively
// (O_CREAT | O_EXCL), as a careful program does. Then it replaces a quarter of the renamed
// files on the server (moved away and a new file of the same size made under the name),
// exchanges another quarter in pairs, and undoes the Apply. One line per run, counting
//   struck:    new names the creator made while the Apply ran
//   replaced:  the creator's files gone, one of ours under the name
//   lost:      any other file gone (ours, or the creator's with nothing in its place)
//   left:      empty reservations left behind
//   refused:   the renames the Apply refused
//   undo:      replaced files the undo refused / renamed back anyway, and untouched files
//              renamed back / refused
#include "bench/naming_options.h"
#include "engine/disk_operations.h"
#include "engine/rename_engine.h"
#include "engine/rename_undo.h"
#include "platform/path_style.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tallywise;

std::string OldName(std::size_t i)
{
    return "IMG_" + std::to_string(100000 + i).substr(1) + ".JPG";
}

std::string NewName(std::size_t i)
{
    return "Holiday " + std::to_string(10000000 + i + 1).substr(1) + ".JPG";
}

// Every file's content in folder, by name.
std::map<std::string, std::string> Contents(const std::string& folder)
{
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        contents[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    return contents;
}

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

// The content of our file i and of the creator's: of one length, so that the size alone
// tells no file from another.
std::string Ours(std::size_t i)
{
    return "original " + std::to_string(100000 + i);
}

std::string Theirs(std::size_t i)
{
    return "theirs   " + std::to_string(100000 + i);
}

void Run(const std::string& mounted, const std::string& server, std::size_t count,
         unsigned maxDelayMicroseconds, std::mt19937& random)
{
    std::vector<CandidateFile> candidates;
    for (std::size_t i = 0; i < count; ++i) {
        std::ofstream(server + "/" + OldName(i), std::ios::binary) << Ours(i);
        // An old time of each file's own, as a camera's files have.
        const time_t seconds = 1000000000 + 100 * static_cast<time_t>(i);
        const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        utimensat(AT_FDCWD, (server + "/" + OldName(i)).c_str(), times, 0);
        candidates.push_back({mounted + "/" + OldName(i), true});
    }

    // The creator strikes at the rename the Apply has begun, after its own delay.
    std::atomic<long> begun{-1};
    std::atomic<bool> applying{true};
    std::vector<bool> struck(count, false);
    std::uniform_int_distribution<unsigned> delay(0, maxDelayMicroseconds);
    std::vector<unsigned> delays(count);
    for (unsigned& d : delays)
        d = delay(random);
    std::thread creator([&] {
        long done = -1;
        while (applying.load()) {
            const long now = begun.load();
            if (now <= done) {
                std::this_thread::yield();
                continue;
            }
            done = now;
            std::this_thread::sleep_for(std::chrono::microseconds(delays[now]));
            struck[now] = CreateExclusively(server + "/" + NewName(now), Theirs(now));
        }
    });
    DiskOperations disk = SystemDisk();
    const RenameOperation rename = disk.Rename;
    long index = 0;
    disk.Rename = [&](const std::string& oldPath, const std::string& newPath) {
        begun.store(index++);
        return rename(oldPath, newPath);
    };
    RenameReport applied = ApplyRename(bench::HolidayOptions(), candidates, disk, HostPathStyle());
    applying.store(false);
    creator.join();

    std::map<std::string, std::string> after = Contents(server);
    std::multiset<std::string> present;
    std::size_t left = 0;
    for (const auto& [name, content] : after) {
        present.insert(content);
        left += content.empty();
    }
    std::size_t struckCount = 0, replaced = 0, lost = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const bool oursThere = present.count(Ours(i)) != 0;
        lost += !oursThere;
        if (!struck[i])
            continue;
        ++struckCount;
        if (present.count(Theirs(i)) != 0)
            continue;
        const auto underTheName = after.find(NewName(i));
        if (underTheName != after.end() && underTheName->second == Ours(i))
            ++replaced;
        else
            ++lost;
    }

    // On the server: a quarter of the renamed files replaced by a new file of the same size,
    // a quarter exchanged in pairs, the rest untouched.
    std::vector<std::size_t> renamed;
    for (std::size_t i = 0; i < count; ++i) {
        const auto there = after.find(NewName(i));
        if (there != after.end() && there->second == Ours(i))
            renamed.push_back(i);
    }
    std::set<std::string> touched;
    const std::size_t quarter = renamed.size() / 4;
    for (std::size_t k = 0; k < quarter; ++k) {
        const std::string name = server + "/" + NewName(renamed[k]);
        fs::rename(name, server + "/moved away " + std::to_string(k));
        std::ofstream(name, std::ios::binary) << Theirs(renamed[k]);
        touched.insert(NewName(renamed[k]));
    }
    for (std::size_t k = quarter; k + 1 < 2 * quarter; k += 2) {
        const std::string first = server + "/" + NewName(renamed[k]);
        const std::string second = server + "/" + NewName(renamed[k + 1]);
        fs::rename(first, server + "/exchanging");
        fs::rename(second, first);
        fs::rename(server + "/exchanging", second);
        touched.insert(NewName(renamed[k]));
        touched.insert(NewName(renamed[k + 1]));
    }
    RenameReport undone;
    UndoRenameInto(undone, applied.Done, SystemDisk(), HostPathStyle());
    std::size_t replacedRefused = 0, replacedRenamed = 0, untouchedRenamed = 0,
                untouchedRefused = 0;
    const std::map<std::string, std::string> afterUndo = Contents(server);
    for (std::size_t i : renamed) {
        const bool back = !afterUndo.contains(NewName(i));
        if (touched.contains(NewName(i)))
            (back ? replacedRenamed : replacedRefused) += 1;
        else
            (back ? untouchedRenamed : untouchedRefused) += 1;
    }
    // The reasons of the Apply's refusals, each once with its count.
    std::map<std::string, std::size_t> reasons;
    std::size_t line = 0;
    std::size_t refusal = 0;
    applied.Lines.ForEach(0, [&](std::string_view text) {
        if (refusal < applied.RefusedLines.size() && applied.RefusedLines[refusal] == line) {
            const std::size_t open = text.find("(not renamed: ");
            ++reasons[std::string(open == std::string_view::npos ? text : text.substr(open))];
            ++refusal;
        }
        ++line;
    });
    std::cout << "struck " << struckCount << "  replaced " << replaced << "  lost " << lost
              << "  left " << left << "  refused " << applied.RefusedLines.size()
              << "  undo: replaced refused " << replacedRefused << ", renamed back "
              << replacedRenamed << "; untouched renamed back " << untouchedRenamed << ", refused "
              << untouchedRefused << std::endl;
    for (const auto& [reason, times] : reasons)
        std::cout << "    " << times << " x " << reason << std::endl;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::cerr << "usage: " << argv[0] << " MOUNTED SERVER COUNT MAX_DELAY_US [RUNS]\n";
        return 2;
    }
    const std::size_t count = std::strtoul(argv[3], nullptr, 10);
    const unsigned maxDelay = static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10));
    const int runs = argc > 5 ? std::atoi(argv[5]) : 1;
    std::mt19937 random(20270104);
    // Each run in a new folder, which no cache of the mount has seen yet.
    for (int run = 0; run < runs; ++run) {
        const std::string folder =
            "/run " + std::to_string(getpid()) + "." + std::to_string(run + 1);
        fs::remove_all(argv[2] + folder);
        fs::create_directory(argv[2] + folder);
        fs::permissions(argv[2] + folder, fs::perms::all);
        Run(argv[1] + folder, argv[2] + folder, count, maxDelay, random);
        fs::remove_all(argv[2] + folder);
    }
    return 0;
}
