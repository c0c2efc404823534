#include "ui/rules/error_box.h"

#include <gtest/gtest.h>

namespace tallywise {
namespace {

TEST(ApplicationTitle, NameCutAtFirstDotWithLaterLettersLowered)
{
    const std::pair<std::string, QString> cases[] = {
        {"/usr/lib/tallywise/tallywise", QStringLiteral("tallywise")},
        {"/opt/TallyWise.Bin.exe", QStringLiteral("Tallywise")},
        {"/opt/RENAMER", QStringLiteral("Renamer")},
        {"/opt/x.y/Prog.exe", QStringLiteral("Prog")},
        {"/opt/.hidden", QString()},
        {"/opt/\xc3\x89TOILE", QStringLiteral("\u00c9toile")},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(ApplicationTitle(path), title) << path;
}

TEST(ErrorBoxText, FullStopOnlyAfterCharactersAboveTheDot)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Invalid floating point operation", "Invalid floating point operation."},
        {"Invalid data type for ''", "Invalid data type for ''"},  // "'" is below "."
        {"Done.", "Done."},
        {"Gone!", "Gone!"},
        {"No such file or directory: /tmp/x", "No such file or directory: /tmp/x."},
        {"folder /tmp/", "folder /tmp/."},  // "/" is above "."
        {"name \xe9", "name \xe9."},
        {"", ""},
    };
    for (const auto& [message, text] : cases)
        EXPECT_EQ(ErrorBoxText(message), text) << message;
}

TEST(ShownErrorBoxText, MarksFormatCharactersKeepsLineBreaks)
{
    EXPECT_EQ(ShownErrorBoxText("Permission denied: /tmp/report\xe2\x80\xae"
                                "fdp.exe\nx"),
              QString::fromUtf16(u"Permission denied: /tmp/report\uFFFDfdp.exe\nx."));
}

}  // namespace
}  // namespace tallywise
