// Names that the A functions' code page may not express, made and read back through the wide
// functions. Built twice: into platform_win32_tests, which runs in the system's ANSI code
// page, and into utf8_code_page_tests, which carries the program's manifest and so runs in
// UTF-8, as the program does.
#include "platform/code_page_win32.h"
#include "platform/folder_listing.h"
#include "platform/rename_on_disk.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

using tallywise::test::TestDir;

namespace {

struct Name {
    const wchar_t* wide;
    const char* utf8;
    const char* cp1252;  // as listed in code page 1252
};

// Look-alikes of one another and names in other scripts, made from their UTF-16.
const Name kNames[] = {
    {L"abc.jpg", "abc.jpg", "abc.jpg"},
    {L"\xFF41\xFF42\xFF43.jpg", "\xEF\xBD\x81\xEF\xBD\x82\xEF\xBD\x83.jpg", "???.jpg"},
    {L"a.jpg", "a.jpg", "a.jpg"},
    {L"\x03B1.jpg", "\xCE\xB1.jpg", "?.jpg"},
    {L"\x5199\x771F_01.jpg", "\xE5\x86\x99\xE7\x9C\x9F_01.jpg", "??_01.jpg"},
    {L"\x0395\x03BB\x03BB\x03AC\x03B4\x03B1_02.jpg",
     "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1_02.jpg", "??????_02.jpg"},
    {L"party_\xD83C\xDF89_03.jpg", "party_\xF0\x9F\x8E\x89_03.jpg", "party_?_03.jpg"},
    {L"\x0141\x00F3"
     L"d\x017A_06.jpg",
     "\xC5\x81\xC3\xB3"
     "d\xC5\xBA_06.jpg",
     "?\xF3"
     "d?_06.jpg"},
};

// Makes folder\name through the wide functions, holding content.
void CreateWide(const TestDir& folder, const std::wstring& name, const std::string& content)
{
    const std::wstring path = tallywise::WideFromCodePage(folder.path()) + L"\\" + name;
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
}

std::map<std::string, int> Listed(const TestDir& folder)
{
    std::map<std::string, int> listed;
    tallywise::ForEachVisibleEntry(
        folder.path(),
        [&listed](std::string_view name, tallywise::EntryKind) { ++listed[std::string(name)]; });
    return listed;
}

}  // namespace

TEST(CodePageNames, EveryEntryIsListedUnderItsOwnNameOrMarkedAndRefused)
{
    TestDir folder;
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        CreateWide(folder, kNames[i].wide, std::to_string(i));
    const UINT codePage = GetACP();
#ifdef TALLYWISE_EXPECT_UTF8
    ASSERT_EQ(codePage, static_cast<UINT>(CP_UTF8)) << "the manifest's code page was not granted";
#endif
    if (codePage != CP_UTF8 && codePage != 1252)
        GTEST_SKIP() << "names are listed here for UTF-8 and code page 1252, not " << codePage;
    const bool utf8 = codePage == CP_UTF8;

    std::map<std::string, int> expected;
    for (const Name& name : kNames)
        ++expected[utf8 ? name.utf8 : name.cp1252];
    EXPECT_EQ(Listed(folder), expected);

    // Each entry renamed as listed: exactly that file moves, or, marked, nothing at all.
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        const std::string listed = utf8 ? kNames[i].utf8 : kNames[i].cp1252;
        const std::string newName = "N_" + std::to_string(i) + ".jpg";
        const tallywise::RenameResult result =
            tallywise::RenameOnDisk(folder / listed, folder / newName);
        const bool expressible = listed.find('?') == std::string::npos;
        SCOPED_TRACE(listed);
        EXPECT_EQ(result.Renamed, expressible) << result.Reason;
        if (expressible) {
            EXPECT_EQ(folder.content(newName), std::to_string(i));
        } else {
            EXPECT_EQ(result.Reason, tallywise::kNotInCodePage);
            EXPECT_FALSE(folder.exists(newName));
        }
    }
    // Nothing else moved: the files renamed are those listed under their own names.
    std::size_t renamed = 0;
    for (const auto& [name, count] : Listed(folder))
        renamed += name.rfind("N_", 0) == 0 ? 1 : 0;
    std::size_t expressible = 0;
    for (const Name& name : kNames)
        expressible += std::string(utf8 ? name.utf8 : name.cp1252).find('?') == std::string::npos;
    EXPECT_EQ(renamed, expressible);
}
