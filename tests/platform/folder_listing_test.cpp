/*
 * Runs the folder listing, the sub-folder hint, the mount table reader and the home folder lookup,
 * and compares their answers with what was put on disk. The trees are built in TestDir folders
 * local to a test; /dev and the password database belong to the machine, so what is expected of
 * them is read from it at run time. Errors are compared as text through ErrorText. The HOME test
 * changes the environment of the whole process and puts it back at its end.
 */
#include "platform/folder_listing.h"
#include "platform/mount_table.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <linux/magic.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using tallywise::EntryKind;
using tallywise::test::ErrorText;
using tallywise::test::TestDir;

namespace {

void ListEverything(const std::string& folder)
{
    tallywise::ForEachVisibleEntry(folder, [](std::string_view, EntryKind) {});
}

}  // namespace

TEST(FolderListing, ReportsVisibleEntriesWithTheKindOfWhatLinksLeadTo)
{
    TestDir dir;
    dir.createFile("plain.txt");
    dir.createFile("\xff\xfe.bin");  // not UTF-8
    dir.createFile(".hidden.txt");
    dir.createDir("sub");
    dir.createFile("sub/inner.txt");
    dir.createDir(".hidden_dir");
    dir.createLink("sub", "to_sub");
    dir.createLink("plain.txt", "to_file");
    dir.createLink("missing", "dangling");

    std::map<std::string, EntryKind> seen;
    tallywise::ForEachVisibleEntry(dir.path(), [&seen](std::string_view name, EntryKind kind) {
        // emplace answers false for a name already there, so an entry reported twice fails here
        // instead of vanishing in the map.
        EXPECT_TRUE(seen.emplace(std::string(name), kind).second) << name;
    });

    // dangling leads nowhere and is still listed, as a file. inner.txt is not expected because the
    // listing stays on one level.
    const std::map<std::string, EntryKind> expected = {
        {"plain.txt", EntryKind::File}, {"\xff\xfe.bin", EntryKind::File},
        {"sub", EntryKind::Folder},     {"to_sub", EntryKind::Folder},
        {"to_file", EntryKind::File},   {"dangling", EntryKind::File}};
    EXPECT_EQ(seen, expected);
}

TEST(FolderListing, LeavesOutDeviceNodesFifosSocketsAndLinksToThem)
{
    TestDir dir;
    dir.createFile("photo.jpg");
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0) << std::strerror(errno);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0) << std::strerror(errno);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir / "socket";
    // sun_path is a short fixed array. The strict comparison keeps one byte free for the closing
    // zero, which the zeroed address supplies, since copy writes none.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // bind makes the socket's entry on disk, and the entry outlasts the descriptor. Closing before
    // the assertion keeps the descriptor from leaking when bind fails, as ASSERT_EQ returns from
    // the test.
    const int bound = bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    close(sock);
    ASSERT_EQ(bound, 0) << std::strerror(errno);
    dir.createLink("fifo", "to_fifo");
    dir.createLink("to_fifo", "to_link_to_fifo");
    // Making a device node takes root (and a container that grants it); the same null
    // device as /dev/null.
    const bool withDevice = mknod((dir / "null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    if (withDevice)
        dir.createLink("null", "to_null");
    else
        std::cout << "device node not tested: " << std::strerror(errno) << '\n';

    std::vector<std::string> seen;
    tallywise::ForEachVisibleEntry(
        dir.path(), [&seen](std::string_view name, EntryKind) { seen.emplace_back(name); });
    EXPECT_EQ(seen, std::vector<std::string>{"photo.jpg"});
}

TEST(FolderListing, ListsNoDeviceOfTheSystemsDeviceFolder)
{
    std::vector<std::string> shown;
    tallywise::ForEachVisibleEntry("/dev", [&shown](std::string_view name, EntryKind kind) {
        if (kind == EntryKind::File)
            shown.emplace_back(name);
    });
    for (const std::string& name : shown) {
        struct stat target;
        const std::string path = "/dev/" + name;
        // What /dev holds differs between machines, so names are looked up rather than compared
        // with a list. stat follows links; a name it can't resolve, such as a dangling link, is
        // passed over.
        if (stat(path.c_str(), &target) == 0) {
            EXPECT_TRUE(S_ISREG(target.st_mode)) << path;
        }
    }
}

TEST(FolderListing, UnreadableFolderGivesTheSystemsDescriptionAndThePath)
{
    TestDir dir;
    dir.createDir("gone");
    const std::string gone = dir / "gone";
    fs::remove(gone);
    dir.createFile("file.txt");
    const std::string file = dir / "file.txt";

    EXPECT_EQ(ErrorText([&] { ListEverything(gone); }), "No such file or directory: " + gone);
    EXPECT_EQ(ErrorText([&] { tallywise::CheckFolder(gone); }),
              "No such file or directory: " + gone);
    EXPECT_EQ(ErrorText([&] { ListEverything(file); }), "Not a directory: " + file);
    EXPECT_EQ(ErrorText([&] { tallywise::CheckFolder(dir.path()); }), "no error");
}

TEST(FolderListing, SmallFoldersAreLookedIntoForVisibleFoldersAndLinksToThem)
{
    TestDir dir;
    dir.createDir("empty");
    dir.createDir("files_only");
    dir.createFile("files_only/a.txt");
    // Link targets are taken from the link's own folder: this one is files_only/a.txt, and
    // ../empty below is the folder beside with_link.
    dir.createLink("a.txt", "files_only/link_to_file");
    dir.createDir("hidden_only/.git");
    dir.createDir("with_folder/child");
    dir.createDir("with_link");
    dir.createLink("../empty", "with_link/link");
    dir.createFile("file.txt");

    // A missing path and a plain file answer false rather than raise an error.
    const std::map<std::string, bool> cases = {
        {"empty", false},    {"files_only", false}, {"hidden_only", false}, {"with_folder", true},
        {"with_link", true}, {"missing", false},    {"file.txt", false}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(tallywise::MayHaveSubfolders(dir / name), expected) << name;
}

// A folder bigger than one block is never read for the hint: where the link count counts
// sub-folders it answers, elsewhere the folder may have some.
TEST(FolderListing, BigFoldersAreJudgedByTheirLinkCount)
{
    TestDir dir;
    for (const char* folder : {"files_only", "with_folder", "hidden_only"}) {
        dir.createDir(folder);
        // On ext4 an entry takes 8 bytes plus the name, rounded up to a multiple of 4: IMG_0.JPG
        // and IMG_399.JPG both need 20, so 400 files fill about 8000 bytes, more than a 4096-byte
        // block.
        for (int i = 0; i < 400; ++i)
            dir.createFile(std::string(folder) + "/IMG_" + std::to_string(i) + ".JPG");
    }
    dir.createDir("with_folder/zz_child");
    dir.createDir("hidden_only/.git");

    struct statfs fileSystem;
    ASSERT_EQ(statfs(dir.path().c_str(), &fileSystem), 0);
    // On these a folder has two links plus one for each direct sub-folder, so files_only has 2 and
    // the other two have 3. Elsewhere, as on btrfs, the count says nothing and files_only must
    // answer true as well.
    const bool linksCountFolders = fileSystem.f_type == EXT4_SUPER_MAGIC ||
        fileSystem.f_type == XFS_SUPER_MAGIC || fileSystem.f_type == TMPFS_MAGIC;

    EXPECT_EQ(tallywise::MayHaveSubfolders(dir / "files_only"), !linksCountFolders);
    EXPECT_TRUE(tallywise::MayHaveSubfolders(dir / "with_folder"));
    // The link count includes .git, so this is true where the small hidden_only of the test above
    // gave false.
    EXPECT_TRUE(tallywise::MayHaveSubfolders(dir / "hidden_only"));
}

TEST(Volumes, KeepsRealFileSystemsUnderTheVolumeFoldersWithDecodedLabels)
{
    TestDir dir;
    // Left out are / and /home, which lie elsewhere, proc, the tmpfs although it sits under
    // /media, and /mntx, which only begins with the same letters as /mnt. The file itself holds
    // \040, the table's octal escape for a space. /mnt/data is mounted twice and expected once.
    dir.createFile("mounts",
                   "/dev/sda1 / ext4 rw 0 0\n"
                   "proc /proc proc rw 0 0\n"
                   "/dev/sdb1 /media/ann/My\\040Disk vfat rw 0 0\n"
                   "/dev/sdc1 /run/media/ann/USB ext4 rw 0 0\n"
                   "tmpfs /media/ann/ram tmpfs rw 0 0\n"
                   "/dev/sdd1 /mnt xfs rw 0 0\n"
                   "/dev/sde1 /mntx ext4 rw 0 0\n"
                   "/dev/sdf1 /home ext4 rw 0 0\n"
                   "/dev/sdg1 /mnt/data ext4 rw 0 0\n"
                   "/dev/sdh1 /mnt/data ext4 rw 0 0\n");
    const std::string table = dir / "mounts";

    std::vector<std::pair<std::string, std::string>> found;
    for (const tallywise::Volume& volume : tallywise::VolumesInMountTable(table))
        found.emplace_back(volume.MountPath, volume.Label);

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/media/ann/My Disk", "My Disk"},
        {"/run/media/ann/USB", "USB"},
        {"/mnt", "mnt"},
        {"/mnt/data", "data"}};
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(tallywise::VolumesInMountTable(dir.path() + "/no-table").empty());
}

TEST(Volumes, HomeComesFromTheEnvironmentElseFromThePasswordDatabase)
{
    const char* saved = getenv("HOME");
    // The text is copied because setenv may invalidate the pointer getenv gave, and nullopt keeps
    // an unset HOME apart from an empty one.
    const std::optional<std::string> original =
        saved ? std::optional<std::string>(saved) : std::nullopt;

    setenv("HOME", "/home/someone/", 1);
    EXPECT_EQ(tallywise::HomeFolder(), "/home/someone");
    setenv("HOME", "", 1);
    EXPECT_EQ(tallywise::HomeFolder(), std::string(getpwuid(getuid())->pw_dir));

    if (original)
        setenv("HOME", original->c_str(), 1);
    else
        unsetenv("HOME");
}
