// Measures DoRename against the plain loops it cannot beat: renameat2 over the same
// names when applying, and building the same lines with string appends in a preview; and
// an apply that reports to a progress, as the window's does, against one that does not.
#include "bench/naming_options.h"
#include "engine/rename_engine.h"
#include "platform/rename_on_disk.h"

#include <fcntl.h>
#include <malloc.h>
#include <stdio.h>
#include <time.h>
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

// The processor time this thread has used, in the kernel included: on a shared machine it
// moves less with other work than the clock on the wall does.
double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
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

void BenchApply(std::size_t count, int rounds)
{
    const fs::path root =
        fs::temp_directory_path() / ("tallywise-bench-" + std::to_string(getpid()));
    enum Way { Plain, Engine, EngineWithProgress, kWays };
    const char* const folders[kWays] = {"plain", "engine", "progress"};
    double best[kWays] = {1e9, 1e9, 1e9};
    double bestCpu[kWays] = {1e9, 1e9, 1e9};
    // The two ways of DoRename differ by less than the noise of a shared machine; the median
    // of each round's own ratio is steadier than the ratio of two bests.
    std::vector<double> roundRatios;
    for (int round = 0; round < rounds; ++round) {
        fs::remove_all(root);
        std::vector<CandidateFile> files[kWays];
        for (int way = 0; way < kWays; ++way) {
            fs::create_directories(root / folders[way]);
            files[way] = Candidates((root / folders[way]).string(), count);
        }
        const auto plainTargets = NewPaths(files[Plain]);
        // The folder made first may get a better place on disk, and the loop run first may
        // meet colder caches: each way takes each place in turn.
        int order[kWays];
        for (int i = 0; i < kWays; ++i)
            order[i] = (round + i) % kWays;
        for (const int way : order)
            CreateFiles(files[way]);
        sync();

        std::size_t plainRenamed = 0;
        tallywise::RenameReport reports[kWays];
        ClockProgress progress;
        double seconds[kWays] = {};
        for (const int way : order) {
            const auto start = Clock::now();
            const double startCpu = ThreadCpuSeconds();
            if (way == Plain) {
                for (std::size_t i = 0; i < count; ++i)
                    plainRenamed += renameat2(AT_FDCWD, files[Plain][i].FullPath.c_str(), AT_FDCWD,
                                              plainTargets[i].c_str(), RENAME_NOREPLACE) == 0;
            } else if (way == Engine) {
                reports[way] = tallywise::DoRename(HolidayOptions(), files[way], true);
            } else {
                reports[way] = tallywise::DoRename(HolidayOptions(), files[way], true,
                                                   &tallywise::RenameOnDisk,
                                                   tallywise::HostPathStyle(), &progress);
            }
            seconds[way] = Seconds(start);
            best[way] = std::min(best[way], seconds[way]);
            bestCpu[way] = std::min(bestCpu[way], ThreadCpuSeconds() - startCpu);
        }
        roundRatios.push_back(seconds[EngineWithProgress] / seconds[Engine]);
        const std::string allRenamed = std::to_string(count) + " file(s) renamed.";
        if (plainRenamed != count || reports[Engine].Lines[count + 1] != allRenamed ||
            reports[EngineWithProgress].Lines[count + 1] != allRenamed ||
            progress.done() !=
                count / tallywise::kApplyFilesPerProgress * tallywise::kApplyFilesPerProgress) {
            std::cerr << "apply: not every file was renamed, or the progress was not heard\n";
            std::exit(1);
        }
    }
    fs::remove_all(root);
    std::cout << "apply   " << count << " files: DoRename " << best[Engine] * 1e3
              << " ms, renameat2 loop " << best[Plain] * 1e3 << " ms, ratio "
              << best[Engine] / best[Plain] << " (goal <= 1.10)\n"
              << "apply   " << count << " files: DoRename with a progress "
              << best[EngineWithProgress] * 1e3 << " ms, without " << best[Engine] * 1e3
              << " ms, ratio " << best[EngineWithProgress] / best[Engine] << " (goal <= 1.02)\n"
              << "        processor time: with " << bestCpu[EngineWithProgress] * 1e3
              << " ms, without " << bestCpu[Engine] * 1e3 << " ms, ratio "
              << bestCpu[EngineWithProgress] / bestCpu[Engine] << "\n"
              << "        median of the rounds' own ratios " << Median(roundRatios) << " over "
              << roundRatios.size() << " rounds\n";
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
