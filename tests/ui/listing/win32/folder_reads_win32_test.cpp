#include "ui/listing/folder_reads.h"

#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <tuple>
#include <vector>

using tallywise::FileEntry;
using tallywise::FolderNode;
using tallywise::test::TestDir;

namespace {

void SetAttributes(const std::string& path, DWORD attributes)
{
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), attributes)) << path;
}

}  // namespace

// The file search's attribute rules decide the list: hidden and system files and folders
// stay out, a read-only file is listed; paths join with one backslash.
TEST(FolderReadsWin32, ListsFilesByTheirAttributes)
{
    TestDir dir;
    for (const char* name : {"plain.txt", "hidden.txt", "system.txt", "read-only.txt"})
        dir.createFile(name);
    dir.createDir("folder.txt");
    SetAttributes(dir / "hidden.txt", FILE_ATTRIBUTE_HIDDEN);
    SetAttributes(dir / "system.txt", FILE_ATTRIBUTE_SYSTEM);
    SetAttributes(dir / "read-only.txt", FILE_ATTRIBUTE_READONLY);

    std::vector<std::tuple<std::string, std::string>> found;
    for (const FileEntry& entry : tallywise::ReadFolderFiles(dir.path() + "\\\\", "*.txt"))
        found.emplace_back(entry.ShownName, entry.FullPath);

    const std::vector<std::tuple<std::string, std::string>> expected = {
        {"plain.txt", dir / "plain.txt"}, {"read-only.txt", dir / "read-only.txt"}};
    EXPECT_EQ(found, expected);
}

// A hidden folder stays out of the tree, a system folder is shown.
TEST(FolderReadsWin32, SubfoldersLeaveOutHiddenOnes)
{
    TestDir dir;
    for (const char* name : {"b", "hidden", "System"})
        dir.createDir(name);
    dir.createDir("a\\inner");
    SetAttributes(dir / "hidden", FILE_ATTRIBUTE_HIDDEN);
    SetAttributes(dir / "System", FILE_ATTRIBUTE_SYSTEM);

    std::vector<std::tuple<std::string, std::string, bool>> found;
    for (const FolderNode& node : tallywise::ReadSubfolders(dir.path() + "\\"))
        found.emplace_back(node.ShownName, node.FullPath, node.MayHaveSubfolders);

    const std::vector<std::tuple<std::string, std::string, bool>> expected = {
        {"a", dir / "a", true}, {"b", dir / "b", false}, {"System", dir / "System", false}};
    EXPECT_EQ(found, expected);
}
