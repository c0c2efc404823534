// RenameForecast beside the rename it foresees, on real Windows folders: for each case, a
// forecast of the whole run, made first, answers each rename as RenameOnDisk then does, in
// the same words.
#include "platform/code_page_win32.h"
#include "platform/file_identity.h"
#include "platform/long_paths_win32.h"
#include "platform/rename_forecast.h"
#include "platform/rename_on_disk.h"
#include "platform/system_message_win32.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <sddl.h>

#include <string>
#include <vector>

namespace tallywise {
namespace {

using test::TestDir;
using Names = std::vector<std::string>;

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

// A file another program holds open without delete sharing, and a folder whose security
// lets no file be added: each refusal foreseen in the words of the rename's own, while the
// folder's other files are renamed.
TEST(RenameForecastWin32, ForeseesAHeldFileAndAFolderClosedToNewNames)
{
    TestDir dir;
    dir.createFile("held.txt");
    dir.createFile("free.txt");
    dir.createDir("closed");
    dir.createFile("closed\\a.txt");
    const HANDLE held = CreateFileA((dir / "held.txt").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // Everyone may do anything in the folder but add a file to it.
    PSECURITY_DESCRIPTOR closed = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
        L"D:(D;;0x2;;;WD)(A;;FA;;;WD)", SDDL_REVISION_1, &closed, nullptr));
    const bool secured = SetFileSecurityW(WideFromCodePage(dir / "closed").c_str(),
                                          DACL_SECURITY_INFORMATION, closed);
    LocalFree(closed);
    ASSERT_TRUE(secured);

    RenameForecast forecast;
    const RenameResult heldForeseen = forecast(dir / "held.txt", dir / "n1.txt");
    const RenameResult freeForeseen = forecast(dir / "free.txt", dir / "n2.txt");
    const RenameResult closedForeseen = forecast(dir / "closed\\a.txt", dir / "closed\\b.txt");
    EXPECT_EQ(heldForeseen.Reason, SystemMessage(ERROR_SHARING_VIOLATION));
    EXPECT_TRUE(freeForeseen.Renamed);
    EXPECT_EQ(closedForeseen.Reason, SystemMessage(ERROR_ACCESS_DENIED));

    const RenameResult heldDone = RenameOnDisk(dir / "held.txt", dir / "n1.txt");
    EXPECT_EQ(heldDone.Reason, heldForeseen.Reason);
    EXPECT_TRUE(RenameOnDisk(dir / "free.txt", dir / "n2.txt").Renamed);
    // Wine keeps a folder's security for its access checks but renames by the Linux
    // folder's rights, which the tests' user (root) always has: there only Windows refuses.
    const RenameResult closedDone = RenameOnDisk(dir / "closed\\a.txt", dir / "closed\\b.txt");
    if (!closedDone.Renamed) {
        EXPECT_EQ(closedDone.Reason, closedForeseen.Reason);
    }
    CloseHandle(held);
}

// The system's setting for paths of MAX_PATH characters or more, set for a test and put
// back as it was.
class LongPathsSetting {
public:
    explicit LongPathsSetting(DWORD value)
    {
        DWORD size = sizeof m_before;
        m_had = RegGetValueW(HKEY_LOCAL_MACHINE, kKey, kValue, RRF_RT_REG_DWORD, nullptr, &m_before,
                             &size) == ERROR_SUCCESS;
        m_set = RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, kValue, REG_DWORD, &value,
                                sizeof value) == ERROR_SUCCESS;
    }
    ~LongPathsSetting()
    {
        if (m_had)
            RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, kValue, REG_DWORD, &m_before,
                            sizeof m_before);
        else
            RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kKey, kValue);
    }
    LongPathsSetting(const LongPathsSetting&) = delete;
    LongPathsSetting& operator=(const LongPathsSetting&) = delete;
    bool set() const { return m_set; }

private:
    static constexpr const wchar_t* kKey = L"SYSTEM\\CurrentControlSet\\Control\\FileSystem";
    static constexpr const wchar_t* kValue = L"LongPathsEnabled";
    DWORD m_before = 0;
    bool m_had = false;
    bool m_set = false;
};

// A rename to a path of 300 characters: where the system allows long paths, foreseen and
// done, the file found again at its new path and renamed back; where it does not, refused
// by both in the same words, the file left as it was.
TEST(RenameForecastWin32, LongPathsWhereTheSystemAllowsThem)
{
    for (const DWORD allowed : {1UL, 0UL}) {
        SCOPED_TRACE(allowed ? "long paths allowed" : "long paths not allowed");
        const LongPathsSetting setting(allowed);
        if (!setting.set())
            GTEST_SKIP() << "no write access to the system's setting for long paths";
        if (LongPathsAllowed() != (allowed == 1))
            GTEST_SKIP() << "the system took its setting for long paths when the program started";
        TestDir dir;
        const std::string folder(150, 'f');
        dir.createDir(folder);
        dir.createFile(folder + "\\a.txt", "a");
        const std::string oldPath = dir / (folder + "\\a.txt");
        const std::string name(300 - (dir.path().size() + 1 + folder.size() + 1), 'n');
        const std::string longPath = dir / (folder + "\\" + name);
        ASSERT_EQ(WideFromCodePage(longPath).size(), 300U);

        const RenameResult foreseen = RenameForecast()(oldPath, longPath);
        const RenameResult done = RenameOnDisk(oldPath, longPath);
        EXPECT_EQ(foreseen.Renamed, done.Renamed);
        EXPECT_EQ(foreseen.Reason, done.Reason);
        if (allowed) {
            EXPECT_TRUE(done.Renamed) << done.Reason;
            EXPECT_EQ(dir.names(folder), (Names{name}));
            EXPECT_TRUE(IdentityAt(longPath).has_value());
            EXPECT_TRUE(RenameOnDisk(longPath, oldPath).Renamed);
        } else {
            EXPECT_EQ(done.Reason, SystemMessage(ERROR_FILENAME_EXCED_RANGE));
        }
        EXPECT_EQ(dir.content(folder + "\\a.txt"), std::string("a"));
    }
}

}  // namespace
}  // namespace tallywise
