// The texts dates are written in: EXIF's, its sub-seconds and offsets, XMP's ISO 8601.

#include "metadata/date_text.h"
#include "tests/metadata/date_printing.h"

#include <gtest/gtest.h>

namespace tallywise::test {
namespace {

TEST(ExifDateTime, ReadsRealDatesAndRefusesWhatCamerasWriteForNone)
{
    EXPECT_EQ(ExifDateTime("2026:03:04 05:06:07", DateOrigin::Exif),
              (RecordedDate{2026, 3, 4, 5, 6, 7, 0, std::nullopt, DateOrigin::Exif}));
    EXPECT_EQ(ExifDateTime("2024:02:29 23:59:60", DateOrigin::Exif),
              (RecordedDate{2024, 2, 29, 23, 59, 60, 0, std::nullopt, DateOrigin::Exif}));
    for (const char* none : {"0000:00:00 00:00:00", "    :  :     :  :  ", "", "2026:03:04",
                             "2023:02:29 00:00:00", "2026:13:01 00:00:00", "2026:01:01 24:00:00",
                             "2026-03-04 05:06:07", "2026:03:04T05:06:07", "2026:3:04 05:06:07"})
        EXPECT_EQ(ExifDateTime(none, DateOrigin::Exif), std::nullopt) << none;
}

TEST(SubSecondMicroseconds, CountsDigitsAsAFraction)
{
    EXPECT_EQ(SubSecondMicroseconds("5"), 500000);
    EXPECT_EQ(SubSecondMicroseconds("042"), 42000);
    EXPECT_EQ(SubSecondMicroseconds("1234567"), 123456);
    EXPECT_EQ(SubSecondMicroseconds("12  "), 120000);
    EXPECT_EQ(SubSecondMicroseconds("   "), 0);
}

TEST(OffsetMinutesOf, ReadsSignedHoursAndMinutes)
{
    EXPECT_EQ(OffsetMinutesOf("+05:30"), 330);
    EXPECT_EQ(OffsetMinutesOf("-03:30"), -210);
    EXPECT_EQ(OffsetMinutesOf("+00:00"), 0);
    for (const char* none : {"", "   :  ", "05:30", "+5:30", "+24:00", "+05:60"})
        EXPECT_EQ(OffsetMinutesOf(none), std::nullopt) << none;
}

TEST(XmpDateTime, ReadsEachPrecisionAndZone)
{
    const auto at = [](int hour, int minute, int second, int microsecond,
                       std::optional<int> offset) {
        return RecordedDate{2020,   10,          11,     hour,           minute,
                            second, microsecond, offset, DateOrigin::Xmp};
    };
    EXPECT_EQ(XmpDateTime("2020-10-11"), at(0, 0, 0, 0, std::nullopt));
    EXPECT_EQ(XmpDateTime("2020-10-11T12:13"), at(12, 13, 0, 0, std::nullopt));
    EXPECT_EQ(XmpDateTime("2020-10-11T12:13Z"), at(12, 13, 0, 0, 0));
    EXPECT_EQ(XmpDateTime("2020-10-11T12:13:14.25+02:00"), at(12, 13, 14, 250000, 120));
    EXPECT_EQ(XmpDateTime("2020-10-11T12:13:14-0130"), at(12, 13, 14, 0, -90));
    for (const char* none :
         {"2020", "2020-10", "2020-10-11T", "2020-10-11T12", "2020-10-11T12:13:14.",
          "2020-10-11T12:13:14+2", "2020-10-11 12:13:14", "2020-10-32"})
        EXPECT_EQ(XmpDateTime(none), std::nullopt) << none;
}

TEST(UtcDateOf, CountsFromTheEpochBothWays)
{
    EXPECT_EQ(UtcDateOf(0, DateOrigin::MediaCreation),
              (RecordedDate{1970, 1, 1, 0, 0, 0, 0, 0, DateOrigin::MediaCreation}));
    EXPECT_EQ(UtcDateOf(951782400, DateOrigin::MediaCreation),
              (RecordedDate{2000, 2, 29, 0, 0, 0, 0, 0, DateOrigin::MediaCreation}));
    EXPECT_EQ(UtcDateOf(-2082844800, DateOrigin::MediaCreation),
              (RecordedDate{1904, 1, 1, 0, 0, 0, 0, 0, DateOrigin::MediaCreation}));
    EXPECT_EQ(UtcDateOf(-1, DateOrigin::MediaCreation),
              (RecordedDate{1969, 12, 31, 23, 59, 59, 0, 0, DateOrigin::MediaCreation}));
    EXPECT_EQ(UtcDateOf(253402300800, DateOrigin::MediaCreation), std::nullopt);
}

}  // namespace
}  // namespace tallywise::test
