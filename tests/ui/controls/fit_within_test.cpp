#include "ui/controls/window_placement.h"

#include <gtest/gtest.h>

namespace tallywise {
namespace {

TEST(FitWithin, KeepsAFittingFrameAndMovesOrShrinksTheOthersJustEnough)
{
    const QRect screen(0, 0, 1280, 1024);
    // 1280 x 1024 at scale 1.5 and at scale 2, in device-independent pixels.
    const QRect scaled(0, 0, 853, 683);
    const QRect halved(0, 0, 640, 512);
    // The second screen of a pair, right of the first; a panel takes its top 24 pixels.
    const QRect second(1280, 24, 1024, 744);
    struct Case {
        const char* what;
        QRect frame;
        QRect available;
        QRect placed;
    };
    const Case cases[] = {
        {"fits: stays", {208, 231, 777, 511}, screen, {208, 231, 777, 511}},
        {"touches the far corner: stays", {503, 513, 777, 511}, screen, {503, 513, 777, 511}},
        {"past right and bottom: moved in", {208, 231, 777, 511}, scaled, {76, 172, 777, 511}},
        {"past the left and top: moved in", {-30, -5, 777, 511}, screen, {0, 0, 777, 511}},
        {"wider than the area: as wide, at the left", {208, 0, 777, 511}, halved, {0, 0, 640, 511}},
        {"taller too: the whole area", {208, 231, 777, 600}, halved, {0, 0, 640, 512}},
        {"area not at the origin", {208, 231, 777, 511}, second, {1280, 231, 777, 511}},
        {"on the second screen past its bottom",
         {1500, 500, 777, 511},
         second,
         {1500, 257, 777, 511}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitWithin(c.frame, c.available), c.placed) << c.what;
}

}  // namespace
}  // namespace tallywise
