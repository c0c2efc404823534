/*
 * Reads registry values back through SystemRegistry and compares them byte for byte with what a
 * test key was given. Each test first makes its own key under HKEY_LOCAL_MACHINE and is skipped
 * where that is not permitted. Reading takes two steps: the value's type and size, then its data
 * into a buffer of that size.
 */
#include "platform/registry.h"
#include "tests/platform/win32/test_registry_key.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

using tallywise::test::TestRegistryKey;

TEST(RegistryWin32, ReadsTheDefaultValueAsStored)
{
    struct Case {
        DWORD type;
        std::string data;
    };
    // The sizes count the closing NUL of the strings, and %ProgramFiles% must come back
    // unexpanded. The number needs its explicit length, since its bytes 2a 00 00 00 contain NULs.
    const Case cases[] = {
        {REG_SZ, std::string("\"C:\\Program Files\\Browser\\browser.exe\" %1") + '\0'},
        {REG_EXPAND_SZ, std::string("%ProgramFiles%\\Browser\\browser.exe %1") + '\0'},
        {REG_DWORD, std::string("\x2a\0\0\0", 4)},
    };
    const TestRegistryKey testKey;
    if (!testKey.valid())
        GTEST_SKIP() << "no write access to HKEY_LOCAL_MACHINE for the test key";
    tallywise::SystemRegistry registry;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(testKey.setDefaultValue(c.type, c.data));
        const auto key = registry.OpenLocalMachineKey(testKey.path());
        ASSERT_TRUE(key);
        // The empty name stands for the key's default value.
        const auto info = key->QueryValueInfo("");
        ASSERT_TRUE(info);
        EXPECT_EQ(info->Type, c.type);
        ASSERT_EQ(info->Size, c.data.size());
        std::vector<char> data(info->Size);
        ASSERT_TRUE(key->ReadValueData("", data));
        EXPECT_EQ(std::string(data.begin(), data.end()), c.data);
    }
}

TEST(RegistryWin32, MissingValueAndMissingKeyAreReportedAndNothingIsCreated)
{
    const TestRegistryKey testKey;
    if (!testKey.valid())
        GTEST_SKIP() << "no write access to HKEY_LOCAL_MACHINE for the test key";
    tallywise::SystemRegistry registry;
    const auto key = registry.OpenLocalMachineKey(testKey.path());
    ASSERT_TRUE(key);
    EXPECT_FALSE(key->QueryValueInfo(""));

    const std::string missing = testKey.path() + "\\missing";
    EXPECT_FALSE(registry.OpenLocalMachineKey(missing));
    HKEY probe = nullptr;
    // Asks Windows directly, so that an open that created the missing key would be noticed.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, missing.c_str(), 0, KEY_READ, &probe),
              ERROR_FILE_NOT_FOUND);
}

}  // namespace
