#include "ui/paths/given_paths.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tallywise {
namespace {

const FolderBehindLinkOf kNoLinks = [](const std::string&) { return std::nullopt; };

TEST(FullPathOf, SpellsAGivenPathAsTheTreeDoes)
{
    struct Case {
        const char* path;
        const char* working;
        bool windows;
        const char* full;
    };
    const Case cases[] = {
        {"/home/ann/Photos", "/tmp", false, "/home/ann/Photos"},
        {"Photos", "/home/ann", false, "/home/ann/Photos"},
        {"./Photos/", "/home/ann", false, "/home/ann/Photos"},
        {"../bob//Scans/.", "/home/ann", false, "/home/bob/Scans"},
        {"/", "/home", false, "/"},
        {"..", "/", false, "/"},
        {"a\\b:c", "/x", false, "/x/a\\b:c"},  // ordinary characters on POSIX
        {"C:\\Users\\ann\\", "D:\\x", true, "C:\\Users\\ann"},
        {"Photos", "D:\\Data", true, "D:\\Data\\Photos"},
        {"..\\Scans/2024", "D:\\Data\\ann", true, "D:\\Data\\Scans\\2024"},
        {"\\Temp", "D:\\Data", true, "D:\\Temp"},
        {"E:", "D:\\Data", true, "E:\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FullPathOf(c.path, c.working, c.windows ? WindowsPathStyle() : PosixPathStyle(),
                             kNoLinks),
                  c.full)
            << c.path << " from " << c.working;
}

// A ".." after a link climbs from where the link leads; a link's own spelling stays
// wherever no ".." follows it, and the last part is never followed.
TEST(FullPathOf, ClimbsFromWhereALinkLeads)
{
    const std::map<std::string, std::string> links = {
        {"/home/ann/lnk", "/data/photos/2024"},
        {"/home/ann/top", "/"},
    };
    const FolderBehindLinkOf behind = [&links](const std::string& path) {
        const auto found = links.find(path);
        return found == links.end() ? std::nullopt : std::optional(found->second);
    };
    struct Case {
        const char* path;
        const char* full;
    };
    const Case cases[] = {
        {"lnk/../x.jpg", "/data/photos/x.jpg"},
        {"/home/ann/lnk/..", "/data/photos"},
        {"lnk/../../x.jpg", "/data/x.jpg"},
        {"top/../x.jpg", "/x.jpg"},
        {"lnk", "/home/ann/lnk"},  // the last part: never followed
        {"lnk/x.jpg", "/home/ann/lnk/x.jpg"},
        {"./lnk/.", "/home/ann/lnk"},
        {"lnk/2025/../x.jpg", "/home/ann/lnk/x.jpg"},  // after a plain folder
        {"../ann/lnk/../x.jpg", "/data/photos/x.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FullPathOf(c.path, "/home/ann", PosixPathStyle(), behind), c.full) << c.path;
}

TEST(OpenTargetOf, AFolderOrTheFolderOfTheFilesWithThoseFilesSelected)
{
    const std::map<std::string, EntryKind> disk = {
        {"/p", EntryKind::Folder}, {"/p/a.jpg", EntryKind::File}, {"/p/b.jpg", EntryKind::File},
        {"/q", EntryKind::Folder}, {"/q/c.jpg", EntryKind::File}, {"/d.jpg", EntryKind::File},
    };
    const KindOfPath kindOf = [&disk](const std::string& path) -> std::optional<EntryKind> {
        const auto found = disk.find(path);
        return found == disk.end() ? std::nullopt : std::optional(found->second);
    };
    struct Case {
        std::vector<std::string> paths;
        std::string folder;
        std::vector<std::string> selected;
    };
    const Case cases[] = {
        {{"/p"}, "/p", {}},
        {{"p"}, "/p", {}},
        {{"/p/b.jpg", "/p/a.jpg"}, "/p", {"b.jpg", "a.jpg"}},
        {{"/p/a.jpg", "/q/c.jpg", "/p/b.jpg"}, "/p", {"a.jpg", "b.jpg"}},  // another folder's file
        {{"/p", "/p/a.jpg"}, "/p", {"a.jpg"}},
        {{"/d.jpg"}, "/", {"d.jpg"}},
        {{"/missing", "/p/a.jpg"}, "/missing", {}},  // its reading tells why
    };
    for (const Case& c : cases) {
        const std::optional<OpenTarget> target =
            OpenTargetOf(c.paths, "/", PosixPathStyle(), kindOf, kNoLinks);
        ASSERT_TRUE(target) << c.paths.front();
        EXPECT_EQ(target->folder, c.folder) << c.paths.front();
        EXPECT_EQ(target->selectedNames, c.selected) << c.paths.front();
    }
    EXPECT_FALSE(OpenTargetOf({}, "/", PosixPathStyle(), kindOf, kNoLinks));
}

}  // namespace
}  // namespace tallywise
