// RenameForecast beside the rename it foresees, on real Windows folders: for each case, a
// forecast of the whole run, made first, answers each rename as RenameOnDisk then does, in
// the same words.
#include "platform/code_page_win32.h"
#include "platform/rename_forecast.h"
#include "platform/rename_on_disk.h"
#include "platform/system_message_win32.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace tallywise {
namespace {

using test::TestDir;

struct Rename {
    std::string oldName;
    std::string newName;
    std::string reason;  // what RenameOnDisk answers: empty when it renames
};

struct Case {
    const char* what;
    std::vector<std::string> files;  // made first; a name ending in "\" is a folder
    std::vector<Rename> run;
};

TEST(RenameForecastWin32, AnswersAsTheRenameDoes)
{
    const std::string exists = SystemMessage(ERROR_ALREADY_EXISTS);
    const std::string invalid = SystemMessage(ERROR_INVALID_NAME);
    const std::string nul(1, '\0');
    const Case cases[] = {
        {"a free name, and one a file or a folder bears",
         {"a.txt", "b.txt", "taken.txt", "folder\\"},
         {{"a.txt", "n.txt", ""}, {"b.txt", "taken.txt", exists}, {"b.txt", "folder", exists}}},
        {"a name taken in other case", {"a.txt", "B.TXT"}, {{"a.txt", "b.txt", exists}}},
        {"the file itself under its own name, however its folder is spelled",
         {"dir\\", "dir\\a.txt"},
         {{"dir\\a.txt", "dir\\a.txt", exists},
          {"dir\\a.txt", "dir\\..\\dir\\a.txt", exists},
          {"dir\\a.txt", "dir/a.txt", exists},
          {"dir\\a.txt", "DIR\\a.txt", exists}}},
        {"a case-only change", {"a.txt"}, {{"a.txt", "A.TXT", ""}}},
        {"trailing dots and blanks, which Windows drops",
         {"a.txt", "b.txt"},
         {{"a.txt", "n. .", ""}, {"b.txt", "n", exists}}},
        {"names taken and freed in the run's order",
         {"x1", "x2", "x3"},
         {{"x1", "x2", exists}, {"x2", "x4", ""}, {"x1", "x2", ""}, {"x3", "x2", exists}}},
        {"into a folder below, and a name taken there",
         {"sub\\", "sub\\n2", "a", "b"},
         {{"a", "sub\\n1", ""}, {"b", "sub\\n2", exists}, {"sub\\n1", "sub\\n3", ""}}},
        {"a missing old name, old folder or new folder",
         {"a.txt"},
         {{"gone.txt", "n.txt", SystemMessage(ERROR_FILE_NOT_FOUND)},
          {"gone\\a.txt", "gone\\n.txt", SystemMessage(ERROR_PATH_NOT_FOUND)},
          {"a.txt", "missing\\n.txt", SystemMessage(ERROR_PATH_NOT_FOUND)}}},
        {"a name the file systems refuse",
         {"a.txt"},
         {{"a.txt", "what?.txt", invalid}, {"a.txt", "a<b", invalid}}},
        {"a NUL byte, and an old name not in the code page",
         {"a.txt"},
         {{"a.txt", "n" + nul + "1", invalid},
          {"a.txt" + nul + "x", "n", invalid},
          {"wh?t.txt", "n", kNotInCodePage}}},
        {"a new name out of the folder",
         {"dir\\", "dir\\a.txt"},
         {{"dir\\a.txt", "dir\\..\\n.txt", kOutsideTheFolder}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDir dir;
        for (const std::string& file : c.files) {
            if (file.back() == '\\')
                dir.createDir(file.substr(0, file.size() - 1));
            else
                dir.createFile(file, file);
        }
        RenameForecast forecast;
        std::vector<RenameResult> foreseen;
        for (const Rename& rename : c.run)
            foreseen.push_back(forecast(dir / rename.oldName, dir / rename.newName));
        for (std::size_t i = 0; i < c.run.size(); ++i) {
            SCOPED_TRACE(c.run[i].oldName + " -> " + c.run[i].newName);
            const RenameResult done = RenameOnDisk(dir / c.run[i].oldName, dir / c.run[i].newName);
            EXPECT_EQ(foreseen[i].Renamed, done.Renamed);
            EXPECT_EQ(foreseen[i].Reason, done.Reason);
            EXPECT_EQ(done.Reason, c.run[i].reason);
            EXPECT_EQ(done.Renamed, c.run[i].reason.empty());
        }
    }
}

// A new path of MAX_PATH characters or more is refused before anything is sought.
TEST(RenameForecastWin32, PathTooLongToReachAgain)
{
    TestDir dir;
    dir.createFile("a.txt");
    const std::string tooLong = dir / std::string(MAX_PATH - (dir.path().size() + 1), 'n');
    const RenameResult foreseen = RenameForecast()(dir / "a.txt", tooLong);
    const RenameResult done = RenameOnDisk(dir / "a.txt", tooLong);
    EXPECT_FALSE(done.Renamed);
    EXPECT_EQ(done.Reason, SystemMessage(ERROR_FILENAME_EXCED_RANGE));
    EXPECT_EQ(foreseen.Reason, done.Reason);
}

}  // namespace
}  // namespace tallywise
