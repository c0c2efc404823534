// The date taken of each file of a real folder: its own recorded date placed by its zone and
// sub-seconds, its sidecar's in both conventions, else its modification time; and the date
// order with each sidecar beside its photo.
#include "ui/listing/list_order.h"

#include "engine/companions.h"
#include "tests/metadata/made_bytes.h"
#include "tests/test_dir.h"
#include "ui/listing/folder_reads.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tallywise {
namespace {

using test::CameraTiff;
using test::TestDir;

// Microseconds since 1970 of a UTC date and time.
std::int64_t Utc(int hour, int minute, int second, int microsecond = 0)
{
    const QDateTime utc(QDate(2026, 5, 1), QTime(hour, minute, second), QTimeZone::utc());
    return utc.toMSecsSinceEpoch() * 1000 + microsecond;
}

std::string Sidecar(const char* date)
{
    return std::string(R"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
<rdf:Description xmlns:exif="http://ns.adobe.com/exif/1.0/" exif:DateTimeOriginal=")") +
        date + R"("/></rdf:RDF></x:xmpmeta><?xpacket end="w"?>)";
}

struct TakenCase {
    const char* name;
    std::string content;
    std::int64_t moment;
    const char* origin;
};

TEST(TakenDates, OwnDateElseSidecarElseModified)
{
    const TestDir dir;
    const std::int64_t modified = Utc(12, 0, 0);
    const TakenCase cases[] = {
        // Two cameras in two zones: 10:00 at +02:00 is before 03:30 at -05:00.
        {"A_0001.TIF", CameraTiff(false, 42, "A", "2026:05:01 10:00:00", "25", "+02:00"),
         Utc(8, 0, 0, 250000), "EXIF"},
        {"B_0001.NEF", CameraTiff(true, 42, "B", "2026:05:01 03:30:00", "", "-05:00"),
         Utc(8, 30, 0), "EXIF"},
        // The sub-seconds count: the same second, half a second on.
        {"A_0002.TIF", CameraTiff(false, 42, "A", "2026:05:01 10:00:00", "5", "+02:00"),
         Utc(8, 0, 0, 500000), "EXIF"},
        // A date of its own comes before its sidecar's.
        {"A_0003.TIF", CameraTiff(false, 42, "A", "2026:05:01 10:01:00", "", "+02:00"),
         Utc(8, 1, 0), "EXIF"},
        {"A_0003.TIF.xmp", Sidecar("2026-05-01T20:00:00Z"), Utc(20, 0, 0), "XMP"},
        // None of its own: the sidecar named after the whole name, else after the stem.
        {"C_0001.JPG", "no date here", Utc(7, 0, 0), "XMP sidecar"},
        {"C_0001.JPG.xmp", Sidecar("2026-05-01T09:00:00+02:00"), Utc(7, 0, 0), "XMP"},
        {"C_0002.CR2", "no date here", Utc(6, 0, 0, 100000), "XMP sidecar"},
        {"C_0002.XMP", Sidecar("2026-05-01T06:00:00.1Z"), Utc(6, 0, 0, 100000), "XMP"},
        // A sidecar without a date leaves the modification time.
        {"D_0001.JPG", "no date here", modified, "modified"},
        {"D_0001.xmp", "<?xpacket begin=\"\"?><x:xmpmeta/>", modified, "modified"},
        {"notes.txt", "nothing", modified, "modified"},
    };
    for (const TakenCase& c : cases) {
        dir.createFile(c.name, c.content);
        std::filesystem::last_write_time(
            dir / c.name,
            std::chrono::file_clock::from_sys(std::chrono::sys_time<std::chrono::microseconds>(
                std::chrono::microseconds(modified))));
    }
    const std::vector<FileEntry> entries = ReadFolderFiles(dir.path(), QStringLiteral("*"));
    const auto dater = DaterFor(ListOrder::DateTaken, entries);
    ASSERT_EQ(entries.size(), std::size(cases));
    for (const TakenCase& c : cases) {
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const FileEntry& e) { return e.ShownName == c.name; });
        const std::optional<FileDate> date = dater->dateOf(*entry);
        ASSERT_TRUE(date.has_value()) << c.name;
        EXPECT_EQ(date->moment, c.moment) << c.name;
        EXPECT_STREQ(date->origin, c.origin) << c.name;
    }
    EXPECT_FALSE(dater->dateOf({"gone.jpg", dir / "gone.jpg"}).has_value());
}

TEST(DateOrderWithSidecars, EachSidecarRightAfterItsPhotosWhereverItsOwnDate)
{
    // In name order: the raw and JPEG of one shot share IMG_1.xmp; IMG_2.JPG.xmp, written
    // long after, is its photo's; lone.xmp belongs to nothing.
    const std::vector<std::string> names = {"DSC_1.JPG", "IMG_1.CR2",     "IMG_1.JPG", "IMG_1.xmp",
                                            "IMG_2.JPG", "IMG_2.JPG.xmp", "lone.xmp"};
    const auto at = [](std::int64_t moment) { return FileDate{moment, "EXIF"}; };
    const std::vector<std::optional<FileDate>> dates = {at(20), at(10), at(10), at(1),
                                                        at(30), at(99), at(25)};
    constexpr std::size_t kNone = CompanionPlace::kNone;
    const std::vector<std::size_t> sidecars = {kNone, 3, 3, kNone, 5, kNone, kNone};
    std::vector<std::string> ordered;
    for (const std::uint32_t i : DateOrder(dates, sidecars))
        ordered.push_back(names[i]);
    EXPECT_EQ(ordered,
              (std::vector<std::string>{"IMG_1.CR2", "IMG_1.JPG", "IMG_1.xmp", "DSC_1.JPG",
                                        "lone.xmp", "IMG_2.JPG", "IMG_2.JPG.xmp"}));
}

}  // namespace
}  // namespace tallywise
