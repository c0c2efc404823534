// Measures the window's own way of renaming, within the folder held open since its listing
// (HeldFolderDisk), against the bare loops over the same names on the same file system: an
// apply, with its record for an undo, against a renameat2(RENAME_NOREPLACE) loop; the undo of
// that apply against the same loop renaming back, newest first; and a preview with its
// forecast against a loop that builds the same lines and looks each new name up once with
// fstatat. Each pair runs in turns, which goes first alternating, on folders made alike.
#include "bench/naming_options.h"
#include "bench/scratch_folder.h"
#include "engine/disk_operations.h"
#include "engine/rename_engine.h"
#include "engine/rename_undo.h"
#include "platform/held_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using tallywise::CandidateFile;
using tallywise::bench::HolidayOptions;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string OldName(std::size_t i)
{
    return "IMG_" + std::to_string(10000000 + i).substr(1) + ".JPG";
}

// The new name HolidayOptions() gives the file at index i.
std::string NewName(std::size_t i)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, i + 1).ptr;
    std::string name("Holiday ");
    name.append(7 - static_cast<std::size_t>(std::min<std::ptrdiff_t>(end - digits, 7)), '0')
        .append(digits, end)
        .append(".JPG");
    return name;
}

// A folder of count files named OldName(i), and the candidates of them.
std::vector<CandidateFile> MakeFolder(const std::string& folder, std::size_t count)
{
    if (mkdir(folder.c_str(), 0755) != 0) {
        perror(folder.c_str());
        std::exit(1);
    }
    std::vector<CandidateFile> candidates(count);
    for (std::size_t i = 0; i < count; ++i) {
        candidates[i] = {folder + "/" + OldName(i), true};
        const int fd = open(candidates[i].FullPath.c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
        if (fd < 0) {
            perror(candidates[i].FullPath.c_str());
            std::exit(1);
        }
        close(fd);
    }
    return candidates;
}

struct Best {
    double engine = 1e9;
    double plain = 1e9;
};

void Print(const char* what, std::size_t count, const Best& best, const char* plain)
{
    std::cout << what << " " << count << " files: " << best.engine * 1e3 << " ms, " << plain << " "
              << best.plain * 1e3 << " ms, ratio " << best.engine / best.plain << ", per file "
              << best.engine / static_cast<double>(count) * 1e6 << " us\n";
}

void Fail(const char* what)
{
    std::cerr << what << "\n";
    std::exit(1);
}

// Apply with the record, then its undo, each against its bare loop.
void BenchApplyAndUndo(const std::string& parent, std::size_t count, int rounds)
{
    Best apply, undo;
    for (int round = 0; round < rounds; ++round) {
        const tallywise::bench::ScratchFolder scratch(parent, "tallywise-held-bench");
        // The folder made first may get a better place on disk: take turns at that too.
        const bool engineFirst = round % 2 == 1;
        const std::string engineFolder = scratch.root() + "/engine";
        const std::string plainFolder = scratch.root() + "/plain";
        std::vector<CandidateFile> engineFiles, plainFiles;
        if (engineFirst)
            engineFiles = MakeFolder(engineFolder, count);
        plainFiles = MakeFolder(plainFolder, count);
        if (!engineFirst)
            engineFiles = MakeFolder(engineFolder, count);
        sync();
        const int plainFd = open(plainFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        std::vector<std::string> oldNames(count), newNames(count);
        for (std::size_t i = 0; i < count; ++i) {
            oldNames[i] = OldName(i);
            newNames[i] = NewName(i);
        }
        const auto held = tallywise::HeldFolder::Open(engineFolder);
        const tallywise::DiskOperations disk = tallywise::HeldFolderDisk(held);

        std::size_t plainRenamed = 0, plainBack = 0;
        tallywise::RenameReport applied, undone;
        const auto plainApply = [&] {
            const auto start = Clock::now();
            for (std::size_t i = 0; i < count; ++i)
                plainRenamed += renameat2(plainFd, oldNames[i].c_str(), plainFd,
                                          newNames[i].c_str(), RENAME_NOREPLACE) == 0;
            apply.plain = std::min(apply.plain, Seconds(start));
        };
        const auto engineApply = [&] {
            const auto start = Clock::now();
            tallywise::ApplyRenameInto(applied, HolidayOptions(), engineFiles, disk,
                                       tallywise::HostPathStyle());
            apply.engine = std::min(apply.engine, Seconds(start));
        };
        const auto plainUndo = [&] {
            const auto start = Clock::now();
            for (std::size_t i = count; i-- > 0;)
                plainBack += renameat2(plainFd, newNames[i].c_str(), plainFd, oldNames[i].c_str(),
                                       RENAME_NOREPLACE) == 0;
            undo.plain = std::min(undo.plain, Seconds(start));
        };
        const auto engineUndo = [&] {
            const auto start = Clock::now();
            tallywise::UndoRenameInto(undone, applied.Done, disk, tallywise::HostPathStyle());
            undo.engine = std::min(undo.engine, Seconds(start));
        };
        if (round % 2 == 0) {
            plainApply();
            engineApply();
            plainUndo();
            engineUndo();
        } else {
            engineApply();
            plainApply();
            engineUndo();
            plainUndo();
        }
        close(plainFd);
        if (plainRenamed != count || plainBack != count ||
            applied.Renamed != static_cast<std::int32_t>(count) ||
            undone.Renamed != static_cast<std::int32_t>(count))
            Fail("apply or undo: not every file was renamed");
    }
    Print("apply  ", count, apply, "renameat2 loop");
    Print("undo   ", count, undo, "reverse renameat2 loop");
}

// Preview with its forecast against the same lines built and each new name looked up once.
void BenchPreview(const std::string& parent, std::size_t count, int rounds)
{
    const tallywise::bench::ScratchFolder scratch(parent, "tallywise-preview-bench");
    const std::string folder = scratch.root() + "/files";
    const std::vector<CandidateFile> files = MakeFolder(folder, count);
    sync();
    const auto held = tallywise::HeldFolder::Open(folder);
    const tallywise::DiskOperations disk = tallywise::HeldFolderDisk(held);
    Best best;
    std::size_t found = 0;
    const auto plain = [&] {
        const auto start = Clock::now();
        const int fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        std::vector<std::string> lines;
        lines.reserve(count + 3);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& old = files[i].FullPath;
            std::string line = NewName(i);
            struct stat info;
            found += fstatat(fd, line.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
            line.append(" <- ").append(old, old.rfind('/') + 1);
            lines.push_back(std::move(line));
        }
        close(fd);
        best.plain = std::min(best.plain, Seconds(start));
    };
    const auto engine = [&] {
        const auto start = Clock::now();
        const tallywise::RenameReport report =
            tallywise::PreviewRename(HolidayOptions(), files, disk, tallywise::HostPathStyle());
        best.engine = std::min(best.engine, Seconds(start));
        if (!report.RefusedLines.empty() || report.Lines[0] != NewName(0) + " <- " + OldName(0))
            Fail("preview: a file was refused, or a line differs");
    };
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            plain();
            engine();
        } else {
            engine();
            plain();
        }
    }
    if (found != 0)
        Fail("preview: a new name was taken");
    Print("preview", count, best, "lines + fstatat loop");
}

}  // namespace

// Usage: held_rename_bench PARENT FILES-TO-RENAME ROUNDS [FILES-TO-PREVIEW...]
// Everything is made in a fresh folder under PARENT, which picks the file system.
int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: held_rename_bench PARENT FILES ROUNDS [PREVIEW-FILES...]\n";
        return 2;
    }
    const std::string parent = argv[1];
    const std::size_t files = std::stoul(argv[2]);
    const int rounds = std::stoi(argv[3]);
    if (files > 0)
        BenchApplyAndUndo(parent, files, rounds);
    for (int i = 4; i < argc; ++i)
        BenchPreview(parent, std::stoul(argv[i]), rounds);
}
