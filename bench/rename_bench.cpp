// Measures DoRename against the plain loops it cannot beat: renameat2 over the same
// names when applying, and building the same lines with string appends in a preview.
#include "bench/naming_options.h"
#include "engine/rename_engine.h"

#include <fcntl.h>
#include <malloc.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace {

// Heap accounting for the peak-memory figure: every allocation of the process counts.
std::size_t g_heapNow = 0;
std::size_t g_heapPeak = 0;

}  // namespace

void* operator new(std::size_t size)
{
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    g_heapNow += malloc_usable_size(p);
    g_heapPeak = std::max(g_heapPeak, g_heapNow);
    return p;
}

void operator delete(void* p) noexcept
{
    if (p)
        g_heapNow -= malloc_usable_size(p);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    operator delete(p);
}

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
using tallywise::CandidateFile;
using tallywise::bench::HolidayOptions;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string OldName(std::size_t i)
{
    return "IMG_" + std::to_string(1000000 + i).substr(1) + ".JPG";
}

std::vector<CandidateFile> Candidates(const std::string& folder, std::size_t count)
{
    std::vector<CandidateFile> candidates(count);
    for (std::size_t i = 0; i < count; ++i)
        candidates[i] = {folder + "/" + OldName(i), true};
    return candidates;
}

void CreateFiles(const std::vector<CandidateFile>& candidates)
{
    for (const CandidateFile& c : candidates) {
        const int fd = open(c.FullPath.c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
        if (fd < 0) {
            perror(c.FullPath.c_str());
            std::exit(1);
        }
        close(fd);
    }
}

// The new full paths DoRename gives with HolidayOptions(), for the plain loop.
std::vector<std::string> NewPaths(const std::vector<CandidateFile>& candidates)
{
    std::vector<std::string> paths;
    paths.reserve(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string& old = candidates[i].FullPath;
        const std::size_t slash = old.rfind('/');
        std::string number = std::to_string(i + 1);
        paths.push_back(old.substr(0, slash + 1) + "Holiday " +
                        std::string(7 - number.size(), '0') + number + old.substr(old.rfind('.')));
    }
    return paths;
}

void BenchApply(std::size_t count, int rounds)
{
    const fs::path root =
        fs::temp_directory_path() / ("tallywise-bench-" + std::to_string(getpid()));
    double best = 1e9, bestPlain = 1e9;
    for (int round = 0; round < rounds; ++round) {
        fs::remove_all(root);
        fs::create_directories(root / "engine");
        fs::create_directories(root / "plain");
        const auto engineFiles = Candidates((root / "engine").string(), count);
        const auto plainFiles = Candidates((root / "plain").string(), count);
        const auto plainTargets = NewPaths(plainFiles);
        // The folder made first may get a better place on disk: take turns at that too.
        if (round % 2 == 0) {
            CreateFiles(engineFiles);
            CreateFiles(plainFiles);
        } else {
            CreateFiles(plainFiles);
            CreateFiles(engineFiles);
        }
        sync();

        // Alternate which loop goes first, so neither always meets a warmer cache.
        std::size_t plainRenamed = 0;
        tallywise::RenameReport report;
        const auto runPlain = [&] {
            const auto start = Clock::now();
            for (std::size_t i = 0; i < count; ++i)
                plainRenamed += renameat2(AT_FDCWD, plainFiles[i].FullPath.c_str(), AT_FDCWD,
                                          plainTargets[i].c_str(), RENAME_NOREPLACE) == 0;
            bestPlain = std::min(bestPlain, Seconds(start));
        };
        const auto runEngine = [&] {
            const auto start = Clock::now();
            report = tallywise::DoRename(HolidayOptions(), engineFiles, true);
            best = std::min(best, Seconds(start));
        };
        if (round % 2 == 0) {
            runPlain();
            runEngine();
        } else {
            runEngine();
            runPlain();
        }
        if (plainRenamed != count ||
            report.Lines[count + 1] != std::to_string(count) + " file(s) renamed.") {
            std::cerr << "apply: not every file was renamed\n";
            std::exit(1);
        }
    }
    fs::remove_all(root);
    std::cout << "apply   " << count << " files: DoRename " << best * 1e3 << " ms, renameat2 loop "
              << bestPlain * 1e3 << " ms, ratio " << best / bestPlain << " (goal <= 1.10)\n";
}

void BenchPreview(std::size_t count, int rounds)
{
    const auto candidates = Candidates("/home/user/Pictures/2026 Holiday", count);
    double best = 1e9, bestPlain = 1e9;
    std::size_t lineBytes = 0, peak = 0;
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        std::vector<std::string> plain;
        plain.reserve(count + 3);
        char digits[16];
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& old = candidates[i].FullPath;
            const std::size_t slash = old.rfind('/');
            const std::size_t dot = old.rfind('.');
            const auto end = std::to_chars(digits, digits + sizeof digits, i + 1).ptr;
            std::string line;
            line.append("Holiday ")
                .append(7 - static_cast<std::size_t>(end - digits), '0')
                .append(digits, end);
            line.append(old, dot).append(" <- ").append(old, slash + 1);
            plain.push_back(std::move(line));
        }
        bestPlain = std::min(bestPlain, Seconds(start));
        const std::string firstPlain = plain.front(), lastPlain = plain.back();
        // Both loops start from the same heap: the plain lines go before DoRename runs.
        std::vector<std::string>().swap(plain);

        const std::size_t before = g_heapNow;
        g_heapPeak = g_heapNow;
        start = Clock::now();
        const auto report = tallywise::DoRename(HolidayOptions(), candidates, false);
        best = std::min(best, Seconds(start));
        peak = g_heapPeak - before;
        if (report.Lines[0] != firstPlain || report.Lines[count - 1] != lastPlain) {
            std::cerr << "preview: lines differ: " << report.Lines[0] << " / " << firstPlain
                      << "\n";
            std::exit(1);
        }
        lineBytes = 0;
        for (const std::string& line : report.Lines)
            lineBytes += line.size();
    }
    std::cout << "preview " << count << " candidates: DoRename " << best * 1e3
              << " ms, append loop " << bestPlain * 1e3 << " ms, ratio " << best / bestPlain
              << " (goal <= 2)\n"
              << "preview peak heap " << peak / 1e6 << " MB for " << lineBytes / 1e6
              << " MB of line text, ratio "
              << static_cast<double>(peak) / static_cast<double>(lineBytes) << " (goal <= 3)\n";
}

}  // namespace

// Usage: rename_bench [files-to-rename [candidates-to-preview [rounds]]]
int main(int argc, char** argv)
{
    const std::size_t files = argc > 1 ? std::stoul(argv[1]) : 100000;
    const std::size_t candidates = argc > 2 ? std::stoul(argv[2]) : 1000000;
    const int rounds = argc > 3 ? std::stoi(argv[3]) : 4;
    BenchApply(files, rounds);
    BenchPreview(candidates, rounds);
}
