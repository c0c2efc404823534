#include "engine/path_parts.h"

#include "tests/shift_jis.h"

#include <gtest/gtest.h>

#include <string>

namespace tallywise {
namespace {

using test::IsShiftJisLeadByte;

struct PathCase {
    std::string path, folder, name, extension;
};

// Checks the three parts of one path against the same style. In the tables the folder keeps its
// closing delimiter, so folder and name joined give the path again.
void ExpectParts(const PathCase& c, const PathStyle& style)
{
    SCOPED_TRACE(c.path);
    EXPECT_EQ(FolderPart(c.path, style), c.folder);
    EXPECT_EQ(NamePart(c.path, style), c.name);
    EXPECT_EQ(ExtensionPart(c.path, style), c.extension);
}

TEST(PathParts, WindowsStyleSplitsAtBackslashAndColon)
{
    // The extension runs from the last dot of the name and includes it, so "trailing." has the
    // extension "." while "README" has none. The dot in "my.docs" lies in the folder and must not
    // count.
    const PathCase cases[] = {
        {"C:\\Photos\\IMG_0007.JPG", "C:\\Photos\\", "IMG_0007.JPG", ".JPG"},
        {"C:\\Photos\\backup.tar.gz", "C:\\Photos\\", "backup.tar.gz", ".gz"},
        {"C:\\Photos\\README", "C:\\Photos\\", "README", ""},
        {"C:\\my.docs\\README", "C:\\my.docs\\", "README", ""},
        {"C:\\Photos\\.hidden", "C:\\Photos\\", ".hidden", ".hidden"},
        {"C:name.txt", "C:", "name.txt", ".txt"},
        {"name", "", "name", ""},
        {"", "", "", ""},
        {"C:\\Photos\\trailing.", "C:\\Photos\\", "trailing.", "."},
    };
    for (const PathCase& c : cases)
        ExpectParts(c, WindowsPathStyle());
}

TEST(PathParts, PosixStyleSplitsAtSlashOnly)
{
    // A backslash and a colon are ordinary characters here, so "C:a\b.txt" is one name.
    const PathCase cases[] = {
        {"/photos/IMG_0007.JPG", "/photos/", "IMG_0007.JPG", ".JPG"},
        {"/photos/backup.tar.gz", "/photos/", "backup.tar.gz", ".gz"},
        {"/photos/README", "/photos/", "README", ""},
        {"/my.docs/README", "/my.docs/", "README", ""},
        {"/photos/.hidden", "/photos/", ".hidden", ".hidden"},
        {"/photos/C:a\\b.txt", "/photos/", "C:a\\b.txt", ".txt"},
        {"/file", "/", "file", ""},
    };
    for (const PathCase& c : cases)
        ExpectParts(c, PosixPathStyle());
}

TEST(PathParts, DoubleByteTrailByteIsNeverADelimiter)
{
    const PathStyle style = WindowsPathStyle(&IsShiftJisLeadByte);
    // The 0x5C after 0x95 is half a character, so the last delimiter is the one after the colon
    // and the name keeps both bytes.
    ExpectParts({"C:\\a\x95\\b.txt", "C:\\", "a\x95\\b.txt", ".txt"}, style);
    ExpectParts({"C:\\\x95\\", "C:\\", "\x95\\", ""}, style);
    ExpectParts({"C:\\x\\\x95\\.y", "C:\\x\\", "\x95\\.y", ".y"}, style);
    // Without the code page's lead bytes the same bytes do split.
    EXPECT_EQ(NamePart("C:\\a\x95\\b.txt", WindowsPathStyle()), "b.txt");
}

struct ClimbCase {
    const char* name;
    bool climbs;
};

TEST(PathParts, ANameClimbsWhenItsLevelFallsBelowItsFolder)
{
    // A named folder raises the level by one and ".." lowers it. "sub/../../x0.txt" goes 1, 0, -1
    // and climbs, while "a/b/../../x" ends at 0 and does not. "." and empty parts leave the level
    // alone, and "..." or "..x" are plain names.
    const ClimbCase posix[] = {
        {"up0.txt", false},
        {"../up0.txt", true},
        {"../../../tmp/x0.txt", true},
        {"sub/../x0.txt", false},
        {"sub/../../x0.txt", true},
        {"a/b/../../x", false},
        {"./x", false},
        {".//x", false},
        {"/tmp/x", false},
        {"..", true},
        {"x/..", false},
        {"x/../..", true},
        {"...", false},
        {"..x/y", false},
        {"a\\..\\..\\b", false},
    };
    for (const ClimbCase& c : posix)
        EXPECT_EQ(ClimbsAboveItsFolder(c.name, PosixPathStyle()), c.climbs) << c.name;

    // Both slashes separate here, even mixed within one name.
    const ClimbCase windows[] = {
        {"..\\up0.txt", true},   {"../up0.txt", true}, {"sub\\..\\x", false},
        {"sub/..\\..\\x", true}, {"C:..", false},
    };
    for (const ClimbCase& c : windows)
        EXPECT_EQ(ClimbsAboveItsFolder(c.name, WindowsPathStyle()), c.climbs) << c.name;
    // A trail byte with the value of "\\" ends no folder.
    EXPECT_TRUE(ClimbsAboveItsFolder("\x95\\..\\..\\x", WindowsPathStyle()));
    // With the lead byte known, the first part is the two-byte character followed by two dots, a
    // plain name. The level goes 1, 0 and never falls below the start.
    EXPECT_FALSE(ClimbsAboveItsFolder("\x95\\..\\..\\x", WindowsPathStyle(&IsShiftJisLeadByte)));
}

}  // namespace
}  // namespace tallywise
