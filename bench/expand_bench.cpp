// Expands a folder of 50 sub-folders that each hold N empty files, and a folder of 50 empty
// sub-folders, and prints the times side by side: ReadSubfolders alone, and the real folder
// tree expanding the node until it is laid out and painted. Goal: the full folder at most 2 times
// the empty one on a warm cache. Warm figures are the best of several runs after one run that fills
// the caches. With
// --cold the kernel's caches are dropped before each run (root only, through
// /proc/sys/vm/drop_caches), which shows what the first expansion after a boot costs.
//
// Usage: expand_bench [--cold] [N [parent folder]]   (defaults: 20000, $TMPDIR or /tmp)
// The folders are made under a new folder in the parent and removed at the end.

#include "bench/scratch_folder.h"
#include "ui/browsing/file_list_box.h"
#include "ui/browsing/folder_tree.h"
#include "ui/listing/folder_reads.h"

#include <QApplication>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

constexpr int kSubfolders = 50;
constexpr int kWarmRuns = 10;
constexpr int kColdRuns = 3;
constexpr double kGoal = 2.0;

using Clock = std::chrono::steady_clock;

// The folders made here, removed when the run ends, also after an error.
class Scratch : public tallywise::bench::ScratchFolder {
public:
    explicit Scratch(const std::string& parent) : ScratchFolder(parent, "expand-bench") { }

    // root/name holding sub00 ... sub49, each with files empty files IMG_000001.JPG ...
    std::string makeFolder(const std::string& name, std::size_t files) const
    {
        const std::string folder = root() + "/" + name;
        char path[64];
        for (int sub = 0; sub < kSubfolders; ++sub) {
            std::snprintf(path, sizeof path, "/sub%02d", sub);
            const std::string subfolder = folder + path;
            std::filesystem::create_directories(subfolder);
            for (std::size_t i = 1; i <= files; ++i) {
                std::snprintf(path, sizeof path, "/IMG_%06zu.JPG", i);
                const int fd = open((subfolder + path).c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
                if (fd < 0)
                    throw std::runtime_error(subfolder + path + ": " + std::strerror(errno));
                close(fd);
            }
        }
        return folder;
    }
};

void DropCaches()
{
    sync();
    std::ofstream drop("/proc/sys/vm/drop_caches");
    drop << "3";
    drop.flush();
    if (!drop)
        throw std::runtime_error("cannot drop the caches (needs root): /proc/sys/vm/drop_caches");
}

// The best time of work in milliseconds: warm, after one run that fills the caches; cold,
// with the caches dropped before each run.
double BestMs(bool cold, const std::function<void()>& work)
{
    if (!cold)
        work();
    double best = 1e300;
    for (int run = 0; run < (cold ? kColdRuns : kWarmRuns); ++run) {
        if (cold)
            DropCaches();
        const Clock::time_point start = Clock::now();
        work();
        best =
            std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

// Expands the shown tree's top-level node called name, collapsing it first, as each
// expansion reads the node's sub-folders anew, and lets the tree lay out and paint them.
void ExpandNode(tallywise::FolderTree& tree, const QString& name)
{
    const QModelIndexList found =
        tree.model()->match(tree.model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
    if (found.isEmpty())
        throw std::runtime_error("no node " + name.toStdString());
    tree.collapse(found.front());
    tree.expand(found.front());
    QCoreApplication::processEvents();
    if (tree.model()->rowCount(found.front()) != kSubfolders)
        throw std::runtime_error("the node did not show its sub-folders");
}

void PrintLine(const char* what, double full, double empty)
{
    const double ratio = full / empty;
    std::printf("%-28s %10.3f ms %10.3f ms %7.2f   %s\n", what, full, empty, ratio,
                ratio <= kGoal ? "ok" : "OVER");
}

int Usage(const char* program)
{
    std::fprintf(stderr, "usage: %s [--cold] [N [parent folder]]\n", program);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int at = 1;
    const bool cold = at < argc && std::strcmp(argv[at], "--cold") == 0;
    at += cold;
    std::size_t files = 20000;
    if (at < argc) {
        char* end = nullptr;
        files = std::strtoull(argv[at++], &end, 10);
        if (*end != '\0' || files == 0)
            return Usage(argv[0]);
    }
    const char* tmp = std::getenv("TMPDIR");
    const std::string parent = at < argc ? argv[at++] : (tmp && *tmp ? tmp : "/tmp");
    if (at < argc)
        return Usage(argv[0]);

    try {
        const Scratch scratch(parent);
        std::printf("expand_bench: %d sub-folders of %zu files against %d empty ones under %s, "
                    "%s cache\n",
                    kSubfolders, files, kSubfolders, scratch.root().c_str(),
                    cold ? "cold" : "warm");
        std::fflush(stdout);
        const std::string full = scratch.makeFolder("full", files);
        const std::string empty = scratch.makeFolder("empty", 0);

        tallywise::FileListBox list(nullptr);
        tallywise::FolderTree tree;
        tree.setFileList(&list);
        tree.setRootDirectory(scratch.root());
        tree.resize(260, 450);
        tree.show();

        std::printf("%-28s %13s %13s %7s   goal <= %.1f\n", "", "full", "empty", "ratio", kGoal);
        PrintLine("ReadSubfolders", BestMs(cold, [&] { tallywise::ReadSubfolders(full); }),
                  BestMs(cold, [&] { tallywise::ReadSubfolders(empty); }));
        PrintLine("folder tree expands the node",
                  BestMs(cold, [&] { ExpandNode(tree, QStringLiteral("full")); }),
                  BestMs(cold, [&] { ExpandNode(tree, QStringLiteral("empty")); }));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "expand_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
