// Measures what the window adds to ordering a folder's files by date modified: the list of
// N files, every one selected, put in date order from the Order box (dates read on the
// dating thread, progress polled, rows arranged, selection kept, list painted), against a
// plain loop that reads each file's status and sorts the indices by modification time.
// Then the same order chosen again after the name order, from the dates the list keeps.
// Each timing is the best of a few rounds, the caches warm.
//
// Usage: date_order_bench [N]   (default N 100000)
// The folder is made under $TMPDIR or /tmp and removed at the end.

#include "bench/scratch_folder.h"
#include "ui/Unit1.h"
#include "ui/browsing/file_list_box.h"

#include <QApplication>

#include <sys/stat.h>
#include <sys/time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 5;
using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The plain loop: one stat a file, then the indices sorted by the times.
double PlainLoopMs(const std::vector<std::string>& paths)
{
    const auto start = Clock::now();
    std::vector<std::int64_t> times(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        struct stat status { };
        if (::stat(paths[i].c_str(), &status) == 0)
            times[i] = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000 +
                status.st_mtim.tv_nsec / 1000;
    }
    std::vector<std::uint32_t> order(paths.size());
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return times[a] < times[b]; });
    return MsSince(start);
}

void Choose(TForm1& form, int entry)
{
    form.orderBox->setCurrentIndex(entry);
    form.orderChange();
    form.files->viewport()->repaint();
    QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const char* temp = std::getenv("TMPDIR");
    tallywise::bench::ScratchFolder scratch(temp ? temp : "/tmp", "tallywise-date-order");
    std::vector<std::string> paths;
    std::mt19937 random(7);
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%06d.JPG", i);
        paths.push_back(scratch.root() + "/" + name);
        std::ofstream(paths.back()).put('x');
        // Modification times in no relation to the names.
        const timeval times[2] = {{1700000000 + static_cast<long>(random() % 10000000), 0},
                                  {1700000000 + static_cast<long>(random() % 10000000),
                                   static_cast<long>(random() % 1000000)}};
        ::utimes(paths.back().c_str(), times);
    }

    double plain = 1e300;
    double window = 1e300;
    double kept = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        plain = std::min(plain, PlainLoopMs(paths));
        TForm1 form;
        form.show();
        form.files->setListFolder(scratch.root());
        form.files->selectAll();
        QCoreApplication::processEvents();
        auto start = Clock::now();
        Choose(form, 3);  // Date modified
        window = std::min(window, MsSince(start));
        if (form.files->selectedCount() != count ||
            form.files->order() != tallywise::ListOrder::DateModified) {
            std::fprintf(stderr, "the list is not in date order with every file selected\n");
            return 1;
        }
        Choose(form, 0);
        start = Clock::now();
        Choose(form, 2);
        kept = std::min(kept, MsSince(start));
    }
    std::printf("order %d files by date modified, best of %d\n", count, kRounds);
    std::printf("  stat loop + sort            %8.1f ms\n", plain);
    std::printf("  window: Order box to painted %8.1f ms  (%.2f x)\n", window, window / plain);
    std::printf("  again, from the kept dates   %8.1f ms\n", kept);
    return 0;
}
