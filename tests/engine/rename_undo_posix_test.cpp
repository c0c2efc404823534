#include "engine/rename_undo.h"

#include "platform/rename_on_disk.h"
#include "tests/engine/lines_of.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tallywise {
namespace {

using Lines = std::vector<std::string>;

// Linux file systems give a file made just after a deletion the deleted file's inode number.
TEST(UndoRename, AFileDeletedAndMadeAgainUnderItsNameIsAnotherFile)
{
    test::TestDir dir;
    dir.createFile("a.txt", "a");
    RenameOptions options;
    options.BaseName = "n";
    options.StartNumber = 1;
    RenameReport applied = DoRename(options, {{dir / "a.txt", true}}, true);
    ASSERT_EQ(applied.Done.size(), 1u);
    std::remove((dir / "n1.txt").c_str());
    dir.createFile("n1.txt", "made again");

    RenameReport undone;
    UndoRenameInto(undone, applied.Done, SystemDisk(), HostPathStyle());
    EXPECT_EQ(undone.Lines[0],
              std::string("a.txt <- n1.txt  (not renamed: ") + kRenamedFileReplaced + ")");
    EXPECT_EQ(dir.names(), Lines{"n1.txt"});
    EXPECT_EQ(dir.content("n1.txt"), "made again");
}

}  // namespace
}  // namespace tallywise
