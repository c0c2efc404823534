#include "ui/about/browser_path.h"

#include <gtest/gtest.h>

namespace tallywise {
namespace {

TEST(BrowserPathFromCommand, CutsBeforeTheFirstPercentAndDropsQuotes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\"C:\\Program Files\\Internet Explorer\\iexplore.exe\" %1",
         "C:\\Program Files\\Internet Explorer\\iexplore.exe "},
        {"C:\\browser.exe", ""},  // no "%" at all
        {"", ""},
        {"%ProgramFiles%\\ie.exe %1", ""},  // begins with "%"
        {"\"%ProgramFiles%\\ie.exe\" %1", ""},  // quote, then "%"
        {"C:\\a\"b\"c.exe\" %1 \"x\" %2", "C:\\abc.exe "},
        {"  C:\\x.exe  %1", "  C:\\x.exe  "},  // blanks stay
        {"C:\\x.exe -%1", "C:\\x.exe -"},
        {"C:\\%20x.exe %1", "C:\\"},
    };
    for (const auto& [command, expected] : cases)
        EXPECT_EQ(BrowserPathFromCommand(command), expected) << command;
}

}  // namespace
}  // namespace tallywise
