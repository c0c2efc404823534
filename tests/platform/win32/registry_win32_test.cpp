#include "platform/registry.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// A key of the tests' own under HKEY_LOCAL_MACHINE, removed with its values afterwards.
class RegistryWin32 : public testing::Test {
protected:
    void SetUp() override
    {
        m_path = "SOFTWARE\\Tallywise tests\\" + std::to_string(GetCurrentProcessId());
        const LSTATUS status = RegCreateKeyExA(HKEY_LOCAL_MACHINE, m_path.c_str(), 0, nullptr, 0,
                                               KEY_ALL_ACCESS, nullptr, &m_key, nullptr);
        if (status == ERROR_ACCESS_DENIED)
            GTEST_SKIP() << "no write access to HKEY_LOCAL_MACHINE for the test key";
        ASSERT_EQ(status, ERROR_SUCCESS);
    }

    void TearDown() override
    {
        if (!m_key)
            return;
        RegCloseKey(m_key);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_path.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, m_path.c_str());
    }

    void SetDefaultValue(DWORD type, const std::string& data)
    {
        ASSERT_EQ(RegSetValueExA(m_key, nullptr, 0, type,
                                 reinterpret_cast<const BYTE*>(data.data()),
                                 static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
    }

    std::string m_path;
    HKEY m_key = nullptr;
};

TEST_F(RegistryWin32, ReadsTheDefaultValueAsStored)
{
    struct Case {
        DWORD type;
        std::string data;
    };
    const Case cases[] = {
        {REG_SZ, std::string("\"C:\\Program Files\\Browser\\browser.exe\" %1") + '\0'},
        {REG_EXPAND_SZ, std::string("%ProgramFiles%\\Browser\\browser.exe %1") + '\0'},
        {REG_DWORD, std::string("\x2a\0\0\0", 4)},
    };
    tallywise::SystemRegistry registry;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetDefaultValue(c.type, c.data);
        const auto key = registry.OpenLocalMachineKey(m_path);
        ASSERT_TRUE(key);
        const auto info = key->QueryValueInfo("");
        ASSERT_TRUE(info);
        EXPECT_EQ(info->type, c.type);
        ASSERT_EQ(info->size, c.data.size());
        std::vector<char> data(info->size);
        ASSERT_TRUE(key->ReadValueData("", data));
        EXPECT_EQ(std::string(data.begin(), data.end()), c.data);
    }
}

TEST_F(RegistryWin32, MissingValueAndMissingKeyAreReportedAndNothingIsCreated)
{
    tallywise::SystemRegistry registry;
    const auto key = registry.OpenLocalMachineKey(m_path);
    ASSERT_TRUE(key);
    EXPECT_FALSE(key->QueryValueInfo(""));

    const std::string missing = m_path + "\\missing";
    EXPECT_FALSE(registry.OpenLocalMachineKey(missing));
    HKEY probe = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, missing.c_str(), 0, KEY_READ, &probe),
              ERROR_FILE_NOT_FOUND);
}

}  // namespace
