#include "platform/path_style.h"

#include "tests/shift_jis.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace tallywise
