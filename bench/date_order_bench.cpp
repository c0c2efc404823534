// Measures what the window adds to ordering a folder's files by a date: the list of N
// files, every one selected, put in date order from the Order box (dates read on the
// dating thread, progress polled, rows arranged, selection kept, list painted). By date
// modified, against a plain loop that reads each file's status and sorts the indices by
// modification time; by date taken, over N JPEGs of a camera's layout and length (4 MB,
// the EXIF with a 12 KiB thumbnail, the picture data a hole of the file system) whose
// dates are in no relation to their names, against a loop that opens each file and reads
// its first 64 KiB. Then each order chosen again after the name order, from the dates the
// list keeps. Each timing is the best of a few rounds, the caches warm.
//
// Usage: date_order_bench [N]   (default N 100000)
// The folders are made under $TMPDIR or /tmp and removed at the end.

#include "bench/scratch_folder.h"
#include "tests/metadata/made_bytes.h"
#include "ui/Unit1.h"
#include "ui/browsing/file_list_box.h"

#include <QApplication>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <stdexcept>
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

// The plain loop of a date taken: each file opened and its first 64 KiB read.
double ReadFirst64KiBMs(const std::vector<std::string>& paths)
{
    static std::array<char, 64 * 1024> buffer;
    const auto start = Clock::now();
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0 || ::read(fd, buffer.data(), buffer.size()) <= 0)
            throw std::runtime_error("cannot read " + path);
        ::close(fd);
    }
    return MsSince(start);
}

// A camera's JPEG taken at second: its EXIF (with a 12 KiB thumbnail after it) and the
// start of its scan, the rest of its 4 MB a hole.
void WriteJpeg(const std::string& path, int second)
{
    using tallywise::test::Bytes16;
    char taken[32];
    std::snprintf(taken, sizeof taken, "2026:05:%02d %02d:%02d:%02d", 1 + second / 86400,
                  second / 3600 % 24, second / 60 % 60, second % 60);
    const std::string exif = std::string("Exif\0\0", 6) +
        tallywise::test::CameraTiff(false, 42, "Canon", taken, "12", "+03:00") +
        std::string(12 * 1024, '\x55');
    const std::string head = "\xFF\xD8\xFF\xE1" +
        Bytes16(static_cast<std::uint16_t>(exif.size() + 2), true) + exif + "\xFF\xDA" +
        Bytes16(8, true) + std::string(6, '\0');
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, head.data(), head.size()) != static_cast<ssize_t>(head.size()) ||
        ::ftruncate(fd, 4 * 1024 * 1024) != 0)
        throw std::runtime_error("cannot write " + path);
    ::close(fd);
}

struct OrderTimes {
    double window = 1e300;
    double kept = 1e300;
};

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

    // The JPEGs, taken in 30 days in an order the names do not follow.
    const std::string jpegs = scratch.root() + "/jpegs";
    std::filesystem::create_directory(jpegs);
    std::vector<std::string> jpegPaths;
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/IMG_%06d.JPG", i);
        jpegPaths.push_back(jpegs + name);
        WriteJpeg(jpegPaths.back(), static_cast<int>(random() % (30 * 86400)));
    }

    // The list of folder ordered by the Order box's entry, every file selected, then again
    // from the kept dates; false when the list is not in order.
    const auto timeOrder = [&](const std::string& folder, int entry, tallywise::ListOrder order,
                               OrderTimes& times) {
        TForm1 form;
        form.show();
        form.files->setListFolder(folder);
        form.files->selectAll();
        QCoreApplication::processEvents();
        auto start = Clock::now();
        Choose(form, entry);
        times.window = std::min(times.window, MsSince(start));
        if (form.files->selectedCount() != count || form.files->order() != order)
            return false;
        Choose(form, 0);
        start = Clock::now();
        Choose(form, entry);
        times.kept = std::min(times.kept, MsSince(start));
        return true;
    };
    double plain = 1e300;
    double readLoop = 1e300;
    OrderTimes modified;
    OrderTimes taken;
    for (int round = 0; round < kRounds; ++round) {
        plain = std::min(plain, PlainLoopMs(paths));
        readLoop = std::min(readLoop, ReadFirst64KiBMs(jpegPaths));
        if (!timeOrder(scratch.root(), 3, tallywise::ListOrder::DateModified, modified) ||
            !timeOrder(jpegs, 2, tallywise::ListOrder::DateTaken, taken)) {
            std::fprintf(stderr, "the list is not in date order with every file selected\n");
            return 1;
        }
    }
    std::printf("order %d files by date modified, best of %d\n", count, kRounds);
    std::printf("  stat loop + sort             %8.1f ms\n", plain);
    std::printf("  window: Order box to painted %8.1f ms  (%.2f x)\n", modified.window,
                modified.window / plain);
    std::printf("  again, from the kept dates   %8.1f ms\n", modified.kept);
    std::printf("order %d JPEGs by date taken, best of %d\n", count, kRounds);
    std::printf("  open + read 64 KiB loop      %8.1f ms\n", readLoop);
    std::printf("  window: Order box to painted %8.1f ms  (%.2f x, goal <= 1.5)\n", taken.window,
                taken.window / readLoop);
    std::printf("  again, from the kept dates   %8.1f ms\n", taken.kept);
    return 0;
}
