#include "ui/paths/command_line_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallywise {
namespace {

// Every argument is a path, also one that looks like the toolkit's option; only a first
// "--" is left out.
TEST(PathsOfCommandLine, EveryArgumentAfterTheProgramsNameIsAPath)
{
    struct Case {
        std::vector<std::string> arguments;  // argv, the program's name first
        std::vector<std::string> paths;
    };
    const Case cases[] = {
        {{"tallywise"}, {}},
        {{}, {}},  // started without even a name
        {{"tallywise", "Photos", "a.jpg"}, {"Photos", "a.jpg"}},
        {{"tallywise", "-platform", "x.jpg"}, {"-platform", "x.jpg"}},
        {{"tallywise", "-reverse"}, {"-reverse"}},
        {{"tallywise", "-style=x", "-style", "fusion"}, {"-style=x", "-style", "fusion"}},
        {{"tallywise", "--platform", "-qwindowtitle", "t"}, {"--platform", "-qwindowtitle", "t"}},
        {{"tallywise", "--"}, {}},
        {{"tallywise", "--", "-reverse"}, {"-reverse"}},
        {{"tallywise", "--", "--"}, {"--"}},  // only the first ends options
        {{"tallywise", "a.jpg", "--", "b.jpg"}, {"a.jpg", "--", "b.jpg"}},  // a later one is a path
        {{"tallywise", "-"}, {"-"}},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv;
        for (const std::string& argument : c.arguments)
            argv.push_back(argument.c_str());
        argv.push_back(nullptr);
        EXPECT_EQ(PathsOfCommandLine(static_cast<int>(c.arguments.size()), argv.data()), c.paths)
            << testing::PrintToString(c.arguments);
    }
}

}  // namespace
}  // namespace tallywise
