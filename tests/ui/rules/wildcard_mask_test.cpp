#include "ui/rules/wildcard_mask.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

template <typename Result> struct TextCase {
    const char* name;
    QString input;
    Result expected;
};

}  // namespace

TEST(WildcardMask, NormaliseFilter)
{
    const std::vector<TextCase<QString>> cases = {
        {"blanks around are removed", "  *.txt  ", "*.txt"},
        {"tabs and control characters too", "\t\x01*.txt\r\n", "*.txt"},
        {"blanks inside stay", " a b*.txt ", "a b*.txt"},
        {"empty gives *.*", "", "*.*"},
        {"only blanks and tabs give *.*", " \t  ", "*.*"},
        {"character 33 is kept", "!", "!"}};
    for (const auto& c : cases)
        EXPECT_EQ(tallywise::NormaliseFilter(c.input), c.expected) << c.name;
}

TEST(WildcardMask, SplitMask)
{
    const std::vector<TextCase<QStringList>> cases = {
        {"two patterns", "*.txt;*.doc", {"*.txt", "*.doc"}},
        {"blanks around patterns", " *.txt ;\t*.doc ", {"*.txt", "*.doc"}},
        {"trailing ; adds nothing", "*.txt;", {"*.txt"}},
        {"leading ; adds an empty pattern", ";*.txt", {"", "*.txt"}},
        {"two ; in a row add an empty pattern", "*.a;;*.b", {"*.a", "", "*.b"}},
        {"lone ; gives one empty pattern", ";", {""}},
        {"empty mask gives none", "", {}},
        {"only blanks give one empty pattern", "   ", {""}}};
    for (const auto& c : cases)
        EXPECT_EQ(tallywise::SplitMask(c.input), c.expected) << c.name;
}
