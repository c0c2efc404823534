// Lists one folder of N files three ways and prints the times side by side: the file
// list's ReadFolderFiles with "*.*", a plain C loop of readdir and qsort with strcmp, and
// `ls -1`. Each figure is the best of a few runs. Also prints the peak and the held
// resident memory that ReadFolderFiles costs per file.
//
// Usage: listing_bench [N [parent folder]]   (defaults: 100000, $TMPDIR or /tmp)

#include "bench/process_memory.h"
#include "ui/listing/folder_reads.h"

#include <QCoreApplication>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 3;

using Clock = std::chrono::steady_clock;

double SecondsOf(const std::function<void()>& work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double BestOf(const std::function<void()>& work)
{
    double best = SecondsOf(work);
    for (int run = 1; run < kRuns; ++run)
        best = std::min(best, SecondsOf(work));
    return best;
}

using tallywise::bench::ResetPeak;
using tallywise::bench::StatusBytes;

std::string CreateFolder(const std::string& parent, std::size_t count)
{
    std::string folder = parent + "/listing-bench-XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    const char* shapes[] = {"IMG_%07zu.jpg", "Report %zu final.pdf",
                            "r\xc3\xa9sum\xc3\xa9_%zu.docx", "data-%zu.CSV"};
    char name[64];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, shapes[i % 4], i);
        const int fd = open((folder + "/" + name).c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
        if (fd < 0) {
            std::perror(name);
            std::exit(1);
        }
        close(fd);
    }
    return folder;
}

int CompareNames(const void* a, const void* b)
{
    return std::strcmp(*static_cast<char* const*>(a), *static_cast<char* const*>(b));
}

// The least a sorted listing can cost: one readdir pass, a copy of each file's name and
// a byte-wise sort.
std::size_t PlainListing(const std::string& folder)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return 0;
    std::vector<char*> names;
    while (const dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.' && entry->d_type != DT_DIR)
            names.push_back(strdup(entry->d_name));
    closedir(dir);
    std::qsort(names.data(), names.size(), sizeof(char*), CompareNames);
    for (char* name : names)
        std::free(name);
    return names.size();
}

// ls gets the folder as its own argument, never through a shell.
void RunLs(const std::string& folder)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "ls";
    std::string option = "-1";
    std::string path = folder;
    char* argv[] = {program.data(), option.data(), path.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "ls", &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000;
    const char* tmp = std::getenv("TMPDIR");
    const std::string parent = argc > 2 ? argv[2] : (tmp && *tmp ? tmp : "/tmp");
    if (count == 0) {
        std::fprintf(stderr, "usage: %s [N [parent folder]]\n", argv[0]);
        return 2;
    }

    std::printf("creating %zu files under %s ...\n", count, parent.c_str());
    const std::string folder = CreateFolder(parent, count);
    const QString mask = QStringLiteral("*.*");

    // Memory first, on a fresh process, before the other listings touch the heap.
    const bool peakReset = ResetPeak();
    const long long rssBefore = StatusBytes("VmRSS:");
    const long long peakBefore = StatusBytes("VmHWM:");
    std::size_t listed = 0;
    double firstRun = 0;
    long long peakAfter = 0;
    long long rssHeld = 0;
    {
        std::vector<tallywise::FileEntry> entries;
        firstRun = SecondsOf([&] { entries = tallywise::ReadFolderFiles(folder, mask); });
        listed = entries.size();
        peakAfter = StatusBytes("VmHWM:");
        rssHeld = StatusBytes("VmRSS:");
    }

    const double rules =
        std::min(firstRun, BestOf([&] { tallywise::ReadFolderFiles(folder, mask); }));
    std::size_t plainCount = 0;
    const double plain = BestOf([&] { plainCount = PlainListing(folder); });
    const double ls = BestOf([&] { RunLs(folder); });

    std::printf("files listed: ReadFolderFiles %zu, readdir+qsort %zu\n", listed, plainCount);
    std::printf("%-28s %10s %10s\n", "listing (best of 3)", "seconds", "ratio");
    std::printf("%-28s %10.3f %10.2f\n", "ReadFolderFiles \"*.*\"", rules, 1.0);
    std::printf("%-28s %10.3f %10.2f\n", "readdir + qsort(strcmp)", plain, plain / rules);
    std::printf("%-28s %10.3f %10.2f\n", "ls -1 > /dev/null", ls, ls / rules);
    std::printf("ReadFolderFiles / readdir+qsort = %.2f, ReadFolderFiles / ls = %.2f\n",
                rules / plain, rules / ls);
    std::printf("resident before: %lld KiB (VmHWM %lld KiB%s)\n", rssBefore / 1024,
                peakBefore / 1024, peakReset ? ", reset" : ", could not reset");
    std::printf("peak while listing: %lld KiB, %.0f bytes a file\n", peakAfter / 1024,
                double(peakAfter - rssBefore) / double(count));
    std::printf("resident with the list held: %lld KiB, %.0f bytes a file\n", rssHeld / 1024,
                double(rssHeld - rssBefore) / double(count));

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
