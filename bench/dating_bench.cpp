// Dating a big folder: ReadDateTaken over every file, against a loop that opens each file
// and reads its first 64 KiB, in alternating rounds over the same files, warm cache. Once
// on a folder of JPEGs, once on a mix of JPEG, TIFF raw, HEIC, MP4 (its movie box at the
// end) and PNG. The files have the layout and length of a camera's (a few MB, the picture
// data a hole of the file system, so that the folder costs no disk).
//
// Usage: dating_bench [FILES] [ROUNDS]   (100000 and 5 by default)

#include "bench/scratch_folder.h"
#include "metadata/date_taken.h"
#include "tests/metadata/made_bytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tallywise;
using namespace tallywise::test;

// A file's bytes at their offsets, and its whole length; what lies between is a hole.
struct FileLayout {
    std::vector<std::pair<std::uint64_t, std::string>> parts;
    std::uint64_t length;
};

const std::string kTiff = CameraTiff(false, 42, "Canon", "2026:03:04 05:06:07", "12", "+01:00");

FileLayout Jpeg()
{
    // APP1 with the EXIF and, as cameras write, a thumbnail after it (here 12 KiB of filler).
    const std::string exif = std::string("Exif\0\0", 6) + kTiff + std::string(12 * 1024, '\x55');
    const std::string app1 =
        "\xFF\xE1" + Bytes16(static_cast<std::uint16_t>(exif.size() + 2), true) + exif;
    const std::string scan = std::string("\xFF\xDA", 2) + Bytes16(8, true) + std::string(6, '\0');
    return {{{0, "\xFF\xD8" + app1 + scan}}, 4 * 1024 * 1024};
}

FileLayout TiffRaw()
{
    return {{{0,
              CameraTiff(false, 42, "Canon", "2026:03:04 05:06:07", "12", "+01:00",
                         std::string("CR\x02\0\0\0\0\0", 8))}},
            25 * 1024 * 1024};
}

FileLayout Heic()
{
    return {{{0, HeifWithExif(kTiff, false)}}, 2 * 1024 * 1024};
}

FileLayout Mp4()
{
    constexpr std::uint64_t kLength = 40 * 1024 * 1024;
    const std::string ftyp = Box("ftyp", "isom" + Bytes32(512, true) + "isomiso2avc1mp41");
    const std::string movie =
        Box("moov",
            FullBox("mvhd", 0,
                    Bytes32(3855000000u, true) + Bytes32(3855000000u, true) + Bytes32(1000, true) +
                        Bytes32(0, true) + std::string(80, '\0')) +
                std::string(20 * 1024, '\0'));
    const std::uint64_t mediaLength = kLength - ftyp.size() - movie.size();
    const std::string mediaHeader = Bytes32(static_cast<std::uint32_t>(mediaLength), true) + "mdat";
    return {{{0, ftyp + mediaHeader}, {kLength - movie.size(), movie}}, kLength};
}

FileLayout Png()
{
    const std::string header = Bytes32(13, true) + "IHDR" + Bytes32(4000, true) +
        Bytes32(3000, true) + std::string("\x08\x02\0\0\0", 5) + Bytes32(0, true);
    const std::string exif =
        Bytes32(static_cast<std::uint32_t>(kTiff.size()), true) + "eXIf" + kTiff + Bytes32(0, true);
    constexpr std::uint32_t kData = 3 * 1024 * 1024;
    const std::string data = Bytes32(kData, true) + "IDAT";
    const std::uint64_t end = 8 + header.size() + exif.size() + data.size() + kData + 4;
    return {{{0, std::string("\x89PNG\r\n\x1A\n", 8) + header + exif + data},
             {end, Bytes32(0, true) + "IEND" + Bytes32(0, true)}},
            end + 12};
}

void Write(const std::string& path, const FileLayout& layout)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create " + path);
    for (const auto& [offset, bytes] : layout.parts)
        if (pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)) !=
            static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("cannot write " + path);
    if (ftruncate(fd, static_cast<off_t>(layout.length)) != 0)
        throw std::runtime_error("cannot size " + path);
    close(fd);
}

// The files of a folder made of count files, cycling through the layouts.
std::vector<std::string> MakeFolder(const std::string& folder, int count,
                                    const std::vector<std::pair<const char*, FileLayout>>& kinds)
{
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        const auto& [extension, layout] = kinds[static_cast<std::size_t>(i) % kinds.size()];
        char name[32];
        std::snprintf(name, sizeof name, "/IMG_%06d.%s", i, extension);
        paths.push_back(folder + name);
        Write(paths.back(), layout);
    }
    return paths;
}

double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double DateAll(const std::vector<std::string>& paths)
{
    const auto start = std::chrono::steady_clock::now();
    std::size_t dated = 0;
    for (const auto& path : paths)
        dated += ReadDateTaken(path).has_value();
    const double seconds = Seconds(start);
    if (dated != paths.size())
        throw std::runtime_error("only " + std::to_string(dated) + " files dated");
    return seconds;
}

double ReadFirst64KiB(const std::vector<std::string>& paths)
{
    static std::array<char, 64 * 1024> buffer;
    const auto start = std::chrono::steady_clock::now();
    std::size_t read = 0;
    for (const auto& path : paths) {
        const int fd = open(path.c_str(), O_RDONLY);
        if (fd < 0)
            throw std::runtime_error("cannot open " + path);
        read += static_cast<std::size_t>(
            std::max<ssize_t>(0, ::read(fd, buffer.data(), buffer.size())));
        close(fd);
    }
    const double seconds = Seconds(start);
    if (read == 0)
        throw std::runtime_error("nothing read");
    return seconds;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Measure(const char* what, const std::vector<std::string>& paths, int rounds)
{
    // One round of each first, to bring the files into the cache.
    DateAll(paths);
    ReadFirst64KiB(paths);
    std::vector<double> ours, loop, ratios;
    for (int round = 0; round < rounds; ++round) {
        ours.push_back(DateAll(paths));
        loop.push_back(ReadFirst64KiB(paths));
        ratios.push_back(ours.back() / loop.back());
    }
    std::printf(
        "dating %zu %s: ReadDateTaken %.0f ms, open + read 64 KiB %.0f ms, median of the rounds' "
        "ratios %.2f (goal <= 1.5)\n",
        paths.size(), what, Median(ours) * 1000, Median(loop) * 1000, Median(ratios));
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    if (count <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: dating_bench [FILES] [ROUNDS]\n");
        return 2;
    }
    const char* temporary = std::getenv("TMPDIR");
    try {
        const bench::ScratchFolder folder(temporary ? temporary : "/tmp", "tallywise-dating");
        const std::string jpegs = folder.root() + "/jpegs", mix = folder.root() + "/mix";
        std::filesystem::create_directory(jpegs);
        std::filesystem::create_directory(mix);
        Measure("JPEGs", MakeFolder(jpegs, count, {{"JPG", Jpeg()}}), rounds);
        Measure("files of a mix (JPEG, CR2, HEIC, MP4, PNG)",
                MakeFolder(mix, count,
                           {{"JPG", Jpeg()},
                            {"CR2", TiffRaw()},
                            {"HEIC", Heic()},
                            {"MP4", Mp4()},
                            {"PNG", Png()}}),
                rounds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "dating_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
