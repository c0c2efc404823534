#include "engine/packed_strings.h"

#include "tests/engine/lines_of.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallywise {
namespace {

using Strings = std::vector<std::string>;
using namespace std::string_literals;

// Lines past the room reserved for them, empty ones, a NUL byte and one longer than all
// before it each come back as they went in.
TEST(PackedStrings, KeepsEveryLineAsItWasGivenAlsoPastTheRoomReserved)
{
    const Strings given = {"n1.txt <- a.txt", "", "with\0nul"s, std::string(5000, 'x'), "last"};
    PackedStrings lines;
    lines.Reserve(2, 16);
    for (const std::string& line : given)
        lines.push_back(line);
    EXPECT_EQ(LinesOf(lines), given);
    EXPECT_EQ(lines.size(), given.size());
    EXPECT_EQ(lines.back(), "last");
    for (std::size_t i = 0; i < given.size(); ++i)
        EXPECT_EQ(lines[i], given[i]) << i;
}

TEST(PackedStrings, AppendsALineRange)
{
    const PackedStrings source = {"a", "bb", "", "dddd"};
    const struct {
        const char* what;
        std::size_t from;
        std::size_t to;
        Strings expected;
    } cases[] = {
        {"all of them", 0, 4, {"first", "a", "bb", "", "dddd"}},
        {"from the middle", 2, 4, {"first", "", "dddd"}},
        {"the middle only", 1, 3, {"first", "bb", ""}},
        {"none at the end", 4, 4, {"first"}},
    };
    for (const auto& c : cases) {
        PackedStrings lines = {"first"};
        lines.Append(source, c.from, c.to);
        EXPECT_EQ(LinesOf(lines), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace tallywise
