/*
 * Reads the version record and the main icon out of the running test program, so the checks apply
 * to the resources linked into this executable. The fixture loads the whole record before each
 * test, and the tests then look up single blocks in it by path. The icon test needs no record and
 * reads the resource bytes directly.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class VersionRecord : public testing::Test {
protected:
    void SetUp() override
    {
        char path[MAX_PATH + 1] = {};
        ASSERT_GT(GetModuleFileNameA(nullptr, path, sizeof path), 0u);
        const DWORD size = GetFileVersionInfoSizeA(path, nullptr);
        ASSERT_GT(size, 0u) << "no version record in " << path;
        m_record.resize(size);
        ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, m_record.data()));
    }

    // The block at subBlock and its size in the units VerQueryValueA counts; none when
    // the record has no such block.
    bool Query(const std::string& subBlock, void*& data, UINT& length)
    {
        return VerQueryValueA(m_record.data(), subBlock.c_str(), &data, &length) != FALSE;
    }

    // VerQueryValueA hands out pointers into this buffer, not copies, so it must not change while
    // a test still reads a block.
    std::vector<char> m_record;
};

// The project's version "major.minor.patch" as the record's four 16-bit parts, the fourth 0,
// packed in two 32-bit halves.
struct FixedVersion {
    DWORD high;
    DWORD low;
};

FixedVersion ProjectVersion()
{
    unsigned major = 0;
    unsigned minor = 0;
    unsigned patch = 0;
    // An ASSERT returns without a value and so cannot stand in a function that returns one. Parts
    // that do not parse stay 0.
    EXPECT_EQ(std::sscanf(TALLYWISE_VERSION, "%u.%u.%u", &major, &minor, &patch), 3);
    // Version 2.5.7 gives high 0x00020005 and low 0x00070000.
    return {(major << 16) | minor, patch << 16};
}

TEST_F(VersionRecord, FixedPartNamesTheProjectVersionOfA32BitWindowsApplication)
{
    const FixedVersion version = ProjectVersion();
    void* data = nullptr;
    UINT length = 0;
    ASSERT_TRUE(Query("\\", data, length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto& fixed = *static_cast<const VS_FIXEDFILEINFO*>(data);
    EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed.dwFileVersionMS, version.high);
    EXPECT_EQ(fixed.dwFileVersionLS, version.low);
    EXPECT_EQ(fixed.dwProductVersionMS, version.high);
    EXPECT_EQ(fixed.dwProductVersionLS, version.low);
    EXPECT_EQ(fixed.dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed.dwFileFlags, 0u);
    EXPECT_EQ(fixed.dwFileOS, 4u);  // 32-bit Windows
    EXPECT_EQ(fixed.dwFileType, 1u);  // application
    EXPECT_EQ(fixed.dwFileSubtype, 0u);
}

TEST_F(VersionRecord, OneEnglishTextBlockInCodePage1252)
{
    void* data = nullptr;
    UINT length = 0;
    ASSERT_TRUE(Query("\\VarFileInfo\\Translation", data, length));
    ASSERT_EQ(length, 4u);
    // The block is a pair of 16-bit numbers, language first and then code page. Written in hex,
    // 0x0409 and 1252 (0x04E4) form the folder name 040904E4 under which the texts are looked up
    // below.
    const auto* translation = static_cast<const std::uint16_t*>(data);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 1252);

    struct Text {
        const char* name;
        bool empty;
        // Null where the wording is left open and only empty decides.
        const char* value;
    };
    const Text texts[] = {
        {"ProductName", false, "Tallywise"},
        {"FileVersion", false, TALLYWISE_VERSION ".0"},
        {"ProductVersion", false, TALLYWISE_VERSION ".0"},
        {"CompanyName", false, nullptr},
        {"Comments", false, nullptr},
        {"InternalName", false, nullptr},
        {"FileDescription", true, nullptr},
        {"LegalTrademarks", true, nullptr},
        {"OriginalFilename", true, nullptr},
    };
    for (const Text& text : texts) {
        SCOPED_TRACE(text.name);
        ASSERT_TRUE(Query(std::string("\\StringFileInfo\\040904E4\\") + text.name, data, length));
        // A block of length 0 has no text to read, so data is left alone and the value counts as
        // empty.
        const std::string value = length > 0 ? static_cast<const char*>(data) : "";
        EXPECT_EQ(value.empty(), text.empty) << value;
        if (text.value) {
            EXPECT_EQ(value, text.value);
        }
    }
}

// The icon group as stored: a count, then per image its width, height and colour count.
TEST(MainIcon, IsOne32By32ImageIn16Colours)
{
    const HMODULE program = GetModuleHandleA(nullptr);
    const HRSRC found = FindResourceA(program, "MAINICON", MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
    ASSERT_TRUE(found);
    const auto* group =
        static_cast<const std::uint8_t*>(LockResource(LoadResource(program, found)));
    ASSERT_TRUE(group);
    // The fixed offsets below need this much: a header of 6 bytes, whose last two are the image
    // count with the low byte first, and one entry of 14 bytes starting at offset 6.
    ASSERT_GE(SizeofResource(program, found), 6u + 14u);
    EXPECT_EQ(group[4] | (group[5] << 8), 1);  // images
    EXPECT_EQ(group[6], 32);  // width
    EXPECT_EQ(group[7], 32);  // height
    EXPECT_EQ(group[8], 16);  // colours
}

}  // namespace
