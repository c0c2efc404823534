// Measures DoRename against the plain loops it cannot beat: renameat2 over the same
// names when applying, and building the same lines with string appends in a preview; an
// apply that reports to a progress, as the window's does, against one that does not; and
// on one real folder the preview with its forecast, the apply and the undo of that apply.
#include "bench/naming_options.h"
#include "engine/rename_engine.h"
#include "engine/rename_undo.h"
#include "platform/rename_on_disk.h"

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

// The new full paths DoRename gives with HolidayOptions() and baseName.
std::vector<std::string> NewPaths(const std::vector<CandidateFile>& candidates,
                                  const std::string& baseName = "Holiday")
{
    std::vector<std::string> paths;
    paths.reserve(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::string& old = candidates[i].FullPath;
        const std::size_t slash = old.rfind('/');
        std::string number = std::to_string(i + 1);
        paths.push_back(old.substr(0, slash + 1) + baseName + " " +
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

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// What the window's progress does on each call while its dialog is not due: read the
// clock. It never stops the run.
class ClockProgress : public tallywise::RenameProgress {
public:
    bool Continue(std::size_t done, std::size_t) override
    {
        m_last = Clock::now();
        m_done = done;
        return true;
    }

    std::size_t done() const { return m_done; }

private:
    Clock::time_point m_last;
    std::size_t m_done = 0;
};

// DoRename reporting to a progress against DoRename alone. The two differ by far less than
// two folders made apart do, so both rename one folder back and forth: they meet the same
// directory and caches, and each pair of passes takes turns at which goes first.
void BenchProgress(std::size_t count, int pairs)
{
    const fs::path folder =
        fs::temp_directory_path() / ("tallywise-bench-progress-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::vector<CandidateFile> files = Candidates(folder.string(), count);
    CreateFiles(files);
    sync();

    int passes = 0;
    const auto pass = [&](bool withProgress) {
        tallywise::RenameOptions options = HolidayOptions();
        options.BaseName = passes++ % 2 ? "Odd" : "Even";
        const std::vector<std::string> targets = NewPaths(files, options.BaseName);
        ClockProgress progress;
        const auto start = Clock::now();
        const tallywise::RenameReport report = withProgress
            ? tallywise::ApplyRename(options, files, tallywise::SystemDisk(),
                                     tallywise::HostPathStyle(), &progress)
            : tallywise::DoRename(options, files, true);
        const double seconds = Seconds(start);
        const std::size_t heard =
            count / tallywise::kApplyFilesPerProgress * tallywise::kApplyFilesPerProgress;
        if (report.Lines[count + 1] != std::to_string(count) + " file(s) renamed." ||
            progress.done() != (withProgress ? heard : 0)) {
            std::cerr << "progress: not every file was renamed, or the progress was not heard\n";
            std::exit(1);
        }
        for (std::size_t i = 0; i < count; ++i)
            files[i].FullPath = targets[i];
        return seconds;
    };

    pass(false);  // the first pass over fresh files is slower than any that follows
    double with = 0, without = 0;
    std::vector<double> ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        double pairWith = 0, pairWithout = 0;
        if (pair % 2 == 0) {
            pairWithout = pass(false);
            pairWith = pass(true);
        } else {
            pairWith = pass(true);
            pairWithout = pass(false);
        }
        with += pairWith;
        without += pairWithout;
        ratios.push_back(pairWith / pairWithout);
    }
    fs::remove_all(folder);

    // The same with a rename that costs nothing: what the progress adds to the engine's own
    // work, free of the disk's noise.
    tallywise::DiskOperations free = tallywise::SystemDisk();
    free.Rename = [](const std::string&, const std::string&) {
        return tallywise::RenameResult{true, {}};
    };
    const std::vector<CandidateFile> candidates = Candidates("/home/user/Pictures", count);
    double bestWith = 1e9, bestWithout = 1e9;
    for (int round = 0; round < 2 * pairs; ++round) {
        ClockProgress progress;
        auto start = Clock::now();
        tallywise::ApplyRename(HolidayOptions(), candidates, free, tallywise::HostPathStyle(),
                               round % 2 ? &progress : nullptr);
        (round % 2 ? bestWith : bestWithout) =
            std::min(round % 2 ? bestWith : bestWithout, Seconds(start));
    }

    std::cout << "apply   " << count << " files, " << pairs
              << " pairs of passes over one folder: DoRename with a progress " << with / pairs * 1e3
              << " ms, without " << without / pairs * 1e3 << " ms on average, ratio "
              << with / without << ", median of the pairs' ratios " << Median(ratios)
              << " (goal <= 1.02)\n"
              << "        with a rename that costs nothing: with " << bestWith * 1e3
              << " ms, without " << bestWithout * 1e3 << " ms; the difference is "
              << (bestWith - bestWithout) / (without / pairs) * 100
              << " % of a real apply without\n";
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

        // The lines alone: a forecast that foresees no refusal and reads no folder.
        tallywise::DiskOperations foreseeingNothing = tallywise::SystemDisk();
        foreseeingNothing.NewForecast = [] {
            return [](const std::string&, const std::string&) {
                return tallywise::RenameResult{true, {}};
            };
        };
        const std::size_t before = g_heapNow;
        g_heapPeak = g_heapNow;
        start = Clock::now();
        const auto report = tallywise::PreviewRename(HolidayOptions(), candidates,
                                                     foreseeingNothing, tallywise::HostPathStyle());
        best = std::min(best, Seconds(start));
        peak = g_heapPeak - before;
        if (report.Lines[0] != firstPlain || report.Lines[count - 1] != lastPlain) {
            std::cerr << "preview: lines differ: " << report.Lines[0] << " / " << firstPlain
                      << "\n";
            std::exit(1);
        }
        lineBytes = 0;
        report.Lines.ForEach(0, [&](std::string_view line) { lineBytes += line.size(); });
    }
    std::cout << "preview " << count << " candidates: DoRename " << best * 1e3
              << " ms, append loop " << bestPlain * 1e3 << " ms, ratio " << best / bestPlain
              << " (goal <= 2)\n"
              << "preview peak heap " << peak / 1e6 << " MB for " << lineBytes / 1e6
              << " MB of line text, ratio "
              << static_cast<double>(peak) / static_cast<double>(lineBytes) << " (goal <= 1.5)\n";
}

// On one folder of count files: the preview with the forecast that reads the folder, the
// apply of the same options, and the undo of that apply, which takes each file's identity
// before renaming it back.
void BenchUndo(std::size_t count, int rounds)
{
    const fs::path folder =
        fs::temp_directory_path() / ("tallywise-bench-undo-" + std::to_string(getpid()));
    double bestPreview = 1e9, bestApply = 1e9, bestUndo = 1e9;
    for (int round = 0; round < rounds; ++round) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        const auto files = Candidates(folder.string(), count);
        CreateFiles(files);
        sync();
        auto start = Clock::now();
        const auto preview = tallywise::DoRename(HolidayOptions(), files, false);
        bestPreview = std::min(bestPreview, Seconds(start));
        start = Clock::now();
        auto applied = tallywise::DoRename(HolidayOptions(), files, true);
        bestApply = std::min(bestApply, Seconds(start));
        start = Clock::now();
        tallywise::RenameReport undone;
        tallywise::UndoRenameInto(undone, applied.Done, tallywise::SystemDisk(),
                                  tallywise::HostPathStyle());
        bestUndo = std::min(bestUndo, Seconds(start));
        if (!preview.RefusedLines.empty() || !applied.RefusedLines.empty() ||
            undone.Lines.back() != std::to_string(count) + " file(s) renamed back.") {
            std::cerr << "undo: a file was refused\n";
            std::exit(1);
        }
    }
    fs::remove_all(folder);
    std::cout << "undo    " << count << " files: UndoRename " << bestUndo * 1e3
              << " ms, the apply it undoes " << bestApply * 1e3 << " ms, ratio "
              << bestUndo / bestApply << "; the preview before, with its forecast, "
              << bestPreview * 1e3 << " ms\n";
}

}  // namespace

// Usage: rename_bench [files-to-rename [candidates-to-preview [rounds]]]
int main(int argc, char** argv)
{
    const std::size_t files = argc > 1 ? std::stoul(argv[1]) : 100000;
    const std::size_t candidates = argc > 2 ? std::stoul(argv[2]) : 1000000;
    const int rounds = argc > 3 ? std::stoi(argv[3]) : 4;
    BenchApply(files, rounds);
    BenchProgress(files, 2 * rounds);
    BenchPreview(candidates, rounds);
    BenchUndo(files, rounds);
}
