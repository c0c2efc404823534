#include "platform/path_style.h"

#include "tests/shift_jis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace tallywise {
namespace {

using test::IsShiftJisLeadByte;

// A path as the file system reads its separators: where its trailing ones begin, and the
// folder and the name on either side of its last one.
struct SeparatorCase {
    std::string path;
    std::size_t end;  // EndBeforeTrailingSeparators
    std::string folder;
    std::string name;
};

void ExpectSeparatorsRead(const SeparatorCase& c, const PathStyle& style)
{
    SCOPED_TRACE(c.path);
    EXPECT_EQ(EndBeforeTrailingSeparators(c.path, style), c.end);
    EXPECT_EQ(FolderThroughLastSeparator(c.path, style), c.folder);
    EXPECT_EQ(NameAfterLastSeparator(c.path, style), c.name);
}

// Both "\" and "/" separate, ":" does not, and a trail byte with the value of "\" is part
// of its character.
TEST(PathStyle, WindowsSeparatorsAreReadByCharacters)
{
    const SeparatorCase cases[] = {
        {"C:\\", 2, "C:\\", ""},
        {"Z:\\tmp/", 6, "Z:\\tmp/", ""},
        {"C:\\x\\\x95\\", 7, "C:\\x\\", "\x95\\"},
        {"C:\\x/a.jpg", 10, "C:\\x/", "a.jpg"},
        {"\\\\server\\share\\", 14, "\\\\server\\share\\", ""},
        {"\\\\server\\share\\a.txt", 20, "\\\\server\\share\\", "a.txt"},
        {"C:a.txt", 7, "", "C:a.txt"},
        {"a.txt", 5, "", "a.txt"},
        {"", 0, "", ""},
    };
    for (const SeparatorCase& c : cases)
        ExpectSeparatorsRead(c, WindowsPathStyle(&IsShiftJisLeadByte));
    // Without the code page's lead bytes the same bytes do split.
    EXPECT_EQ(NameAfterLastSeparator("C:\\x\\\x95\\", WindowsPathStyle()), "");
    EXPECT_EQ(FolderThroughLastSeparator("C:\\x\\\x95\\", WindowsPathStyle()), "C:\\x\\\x95\\");
    EXPECT_EQ(Separator(WindowsPathStyle()), '\\');
}

TEST(PathStyle, PosixSeparatorIsSlashOnly)
{
    const SeparatorCase cases[] = {
        {"/home/ann//", 9, "/home/ann//", ""},
        {"///", 0, "///", ""},
        {"/home/a\\b", 9, "/home/", "a\\b"},
        {"/", 0, "/", ""},
        {"/file", 5, "/", "file"},
        {"C:a.txt", 7, "", "C:a.txt"},
        {"", 0, "", ""},
    };
    for (const SeparatorCase& c : cases)
        ExpectSeparatorsRead(c, PosixPathStyle());
    EXPECT_EQ(Separator(PosixPathStyle()), '/');
}

struct FolderCase {
    const char* path;
    const char* folder;
    bool atOrBelow;
};

void ExpectAtOrBelow(const FolderCase& c, const PathStyle& style,
                     bool (*sameSpelling)(std::string_view, std::string_view) = nullptr)
{
    EXPECT_EQ(IsAtOrBelowFolder(c.path, c.folder, style, sameSpelling), c.atOrBelow)
        << '"' << c.path << "\" in \"" << c.folder << '"';
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
            std::tolower(static_cast<unsigned char>(y));
    });
}

// A folder holds a path that begins with it up to a separator: its own or the path's next.
TEST(PathStyle, APathIsAtOrBelowAFolderUpToAWholePart)
{
    const FolderCase posix[] = {
        {"/home/a", "/home/a", true},
        {"/home/a/b", "/home/a", true},
        {"/home/ab", "/home/a", false},
        {"/home", "/home/a", false},
        {"/home/a/b", "/home/a/", true},
        {"/home/a", "/home/a/", false},
        {"/home/a", "/", true},
        {"/", "/", true},
        {"home/a", "/", false},
        {"/home/A", "/home/a", false},
        {"/a\\b", "/a\\", false},
        {"/home/a", "", false},
        {"", "", false},
    };
    for (const FolderCase& c : posix)
        ExpectAtOrBelow(c, PosixPathStyle());

    const FolderCase windows[] = {
        {"C:\\Photos", "C:\\", true},
        {"C:\\", "C:\\", true},
        {"C:", "C:\\", false},
        {"D:\\Photos", "C:\\", false},
        {"C:\\Photos\\2024", "C:\\Photos", true},
        {"C:\\Photos/2024", "C:\\Photos", true},
        {"C:\\Photos2024", "C:\\Photos", false},
        {"\\\\server\\share\\a", "\\\\server\\share\\", true},
        {"\\\\server\\share\\a", "\\\\server\\share", true},
        {"\\\\server\\shared", "\\\\server\\share", false},
        {"c:\\photos\\2024", "C:\\Photos", false},
    };
    for (const FolderCase& c : windows)
        ExpectAtOrBelow(c, WindowsPathStyle());
    // The beginning compared as the caller spells alike: here letters of either case.
    const FolderCase ignoringCase[] = {
        {"c:\\photos\\2024", "C:\\Photos", true},
        {"c:\\photos2024", "C:\\Photos", false},
        {"C:\\", "c:\\", true},
    };
    for (const FolderCase& c : ignoringCase)
        ExpectAtOrBelow(c, WindowsPathStyle(), &SameIgnoringAsciiCase);

    // A folder whose last character's second byte has the value of "\" ends in no separator.
    const FolderCase doubleByte[] = {
        {"C:\\\x95\\y", "C:\\\x95\\", false},
        {"C:\\\x95\\\\y", "C:\\\x95\\", true},
        {"C:\\\x95\\", "C:\\\x95\\", true},
        {"C:\\Photos", "C:\\", true},
    };
    for (const FolderCase& c : doubleByte)
        ExpectAtOrBelow(c, WindowsPathStyle(&IsShiftJisLeadByte));
    // Without the code page's lead bytes that byte is a separator.
    ExpectAtOrBelow({"C:\\\x95\\y", "C:\\\x95\\", true}, WindowsPathStyle());
}

}  // namespace
}  // namespace tallywise
