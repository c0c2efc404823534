// The about command over the system's registry calls and Windows paths. The key the
// command asks for is answered by a key of the tests' own, so the machine's own browser
// registration is never touched.
#include "ui/about/about_command.h"

#include "platform/registry.h"
#include "tests/platform/win32/test_registry_key.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tallywise {
namespace {

constexpr const char* kKey = "SOFTWARE\\Classes\\Applications\\iexplore.exe\\shell\\open\\command";

class RedirectedRegistry final : public Registry {
public:
    explicit RedirectedRegistry(std::string key) : m_key(std::move(key)) { }
    std::unique_ptr<RegistryKey> OpenLocalMachineKey(const std::string& path) override
    {
        asked.push_back(path);
        return m_system.OpenLocalMachineKey(m_key);
    }
    std::vector<std::string> asked;

private:
    std::string m_key;
    SystemRegistry m_system;
};

struct RecordingShell final : AboutShell {
    void startProgram(const std::string& program, const std::string& document,
                      const std::string& directory) override
    {
        started.push_back({program, document, directory});
    }
    void openDocument(const std::string& document) override { opened.push_back(document); }
    std::vector<std::vector<std::string>> started;
    std::vector<std::string> opened;
};

class AboutCommandWin32 : public testing::Test {
protected:
    void SetUp() override
    {
        if (!m_testKey.valid())
            GTEST_SKIP() << "no write access to HKEY_LOCAL_MACHINE for the test key";
    }
    test::TestRegistryKey m_testKey;
};

TEST_F(AboutCommandWin32, ReadsStringValuesAsStoredAndRefusesOtherTypes)
{
    struct Case {
        const char* what;
        DWORD type;
        std::string data;
        std::string command;  // or the error's text
    };
    const std::string ie = "\"C:\\Program Files\\Internet Explorer\\iexplore.exe\" %1";
    const Case cases[] = {
        {"string", REG_SZ, ie + '\0', ie},
        {"string to expand, taken as stored", REG_EXPAND_SZ,
         std::string("%ProgramFiles%\\IE\\iexplore.exe %1") + '\0',
         "%ProgramFiles%\\IE\\iexplore.exe %1"},
        {"empty string", REG_SZ, std::string(1, '\0'), ""},
        {"no data at all", REG_SZ, "", ""},
        {"number", REG_DWORD, std::string("\x01\0\0\0", 4), "Invalid data type for ''"},
        {"binary", REG_BINARY, "\"C:\\ie.exe\" %1", "Invalid data type for ''"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_testKey.setDefaultValue(c.type, c.data));
        RedirectedRegistry registry(m_testKey.path());
        std::string command;
        try {
            command = ReadBrowserCommand(registry);
        } catch (const std::runtime_error& error) {
            command = error.what();
        }
        EXPECT_EQ(command, c.command);
        EXPECT_EQ(registry.asked, std::vector<std::string>{kKey});
    }
}

TEST_F(AboutCommandWin32, MissingKeyOrValueGivesNoCommand)
{
    RedirectedRegistry noValue(m_testKey.path());
    EXPECT_EQ(ReadBrowserCommand(noValue), "");
    RedirectedRegistry noKey(m_testKey.path() + "\\missing");
    EXPECT_EQ(ReadBrowserCommand(noKey), "");
}

// The page lies beside the program, whose folder keeps its backslash and its blanks.
TEST_F(AboutCommandWin32, StartsTheBrowserOnThePageBesideTheProgram)
{
    ASSERT_TRUE(m_testKey.setDefaultValue(REG_SZ, "\"C:\\IE\\iexplore.exe\" %1"));
    struct Case {
        std::string program, page, folder;
    };
    const Case cases[] = {
        {"C:\\tallywise.exe", "C:\\about.html", "C:\\"},
        {"D:\\Program Files\\Tally Wise\\tallywise.exe",
         "D:\\Program Files\\Tally Wise\\about.html", "D:\\Program Files\\Tally Wise\\"},
    };
    for (const Case& c : cases) {
        RedirectedRegistry registry(m_testKey.path());
        RecordingShell shell;
        RunAboutCommand(registry, shell, c.program);
        EXPECT_EQ(
            shell.started,
            (std::vector<std::vector<std::string>>{{"C:\\IE\\iexplore.exe ", c.page, c.folder}}));
        EXPECT_TRUE(shell.opened.empty());
    }
}

}  // namespace
}  // namespace tallywise
