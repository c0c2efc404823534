// The moment a date stands for: by its own offset, else in the computer's zone.

#include "metadata/date_taken.h"
#include "tests/metadata/date_printing.h"
#include "tests/metadata/set_zone.h"

#include <gtest/gtest.h>

namespace tallywise::test {
namespace {

// 2026-03-04 05:06:07 UTC in microseconds since 1970.
constexpr std::int64_t kUtc = 1772600767LL * 1000000;

class MomentOfTest : public testing::Test {
protected:
    void TearDown() override { RestoreZone(); }
};

TEST_F(MomentOfTest, ADateWithAnOffsetIsPlacedByIt)
{
    SetZone("UTC+7");
    EXPECT_EQ(MomentOf({2026, 3, 4, 5, 6, 7, 0, 0, DateOrigin::MediaCreation}), kUtc);
    EXPECT_EQ(MomentOf({2026, 3, 4, 10, 36, 7, 250000, 330, DateOrigin::Exif}), kUtc + 250000);
    EXPECT_EQ(MomentOf({2026, 3, 4, 0, 6, 7, 0, -300, DateOrigin::Xmp}), kUtc);
}

TEST_F(MomentOfTest, ADateWithoutOneIsReadInTheComputersZone)
{
    const RecordedDate local{2026, 3, 4, 7, 6, 7, 1, std::nullopt, DateOrigin::Exif};
    // POSIX zone texts count west of UTC: "UTC-2" is two hours east.
    SetZone("UTC-2");
    EXPECT_EQ(MomentOf(local), kUtc + 1);
    SetZone("UTC+0");
    EXPECT_EQ(MomentOf(local), kUtc + 2LL * 3600 * 1000000 + 1);
}

TEST_F(MomentOfTest, TwoCamerasInTwoZonesInterleaveByTheirOffsets)
{
    // Shot one second apart: 12:00:00 in Berlin (+01:00), 06:00:01 in New York (-05:00).
    SetZone("UTC-9");
    const RecordedDate berlin{2026, 1, 10, 12, 0, 0, 0, 60, DateOrigin::Exif};
    const RecordedDate newYork{2026, 1, 10, 6, 0, 1, 0, -300, DateOrigin::Exif};
    EXPECT_EQ(MomentOf(newYork) - MomentOf(berlin), 1000000);
}

}  // namespace
}  // namespace tallywise::test
