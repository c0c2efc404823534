#include "ui/paths/drive_root.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Codes 65 to 128 have a root, and the code stays the same byte in it.
TEST(DriveRoot, RootForDrive)
{
    const std::vector<std::pair<char, std::optional<std::string>>> cases = {
        {'A', "A:\\"},       {'Z', "Z:\\"},       {'a', "a:\\"},          {'\0', std::nullopt},
        {'@', std::nullopt}, {'\x80', "\x80:\\"}, {'\x81', std::nullopt}, {'\xff', std::nullopt},
    };
    for (const auto& [c, expected] : cases)
        EXPECT_EQ(tallywise::RootForDrive(c), expected) << int(static_cast<unsigned char>(c));
}
