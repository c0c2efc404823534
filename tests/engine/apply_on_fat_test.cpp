// A whole Apply on a real FAT volume mounted through FUSE (fusefat), a file system that
// refuses both the no-replace flag and hard links, finds names without regard to case and
// gives no file handles: the preview before it and the undo after it too.
#include "engine/rename_engine.h"
#include "engine/rename_undo.h"
#include "platform/rename_on_disk.h"
#include "tests/engine/lines_of.h"
#include "tests/platform/fat_volume.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace tallywise {
namespace {

using Names = std::vector<std::string>;
using test::FatVolume;

TEST_F(FatVolume, ApplyRenamesWithoutReplacingAnything)
{
    m_dir.createFile("fat/a.txt");
    errno = 0;
    EXPECT_NE(renameat2(AT_FDCWD, onVolume("a.txt").c_str(), AT_FDCWD, onVolume("b.txt").c_str(),
                        RENAME_NOREPLACE),
              0);
    EXPECT_EQ(errno, EINVAL) << "the volume should refuse the no-replace flag";
    EXPECT_NE(link(onVolume("a.txt").c_str(), onVolume("b.txt").c_str()), 0);
    EXPECT_EQ(errno, EPERM) << "the volume should refuse hard links";
    ASSERT_EQ(unlink(onVolume("a.txt").c_str()), 0);

    const Names old = {"IMG_1.JPG", "IMG_2.JPG", "IMG_3.JPG", "IMG_4.JPG"};
    std::vector<CandidateFile> candidates;
    for (const std::string& name : old) {
        m_dir.createFile("fat/" + name, name);
        candidates.push_back({onVolume(name), true});
    }
    // Held by an unlisted file, and by one spelled in other case, which FAT takes as one name.
    m_dir.createFile("fat/Holiday 002.JPG", "keep 2");
    m_dir.createFile("fat/holiday 004.jpg", "keep 4");

    RenameOptions options;
    options.BaseName = "Holiday";
    options.AppendString = " ";
    options.StartNumber = 1;
    options.NumberOfDigits = 3;
    // The preview foresees the two refusals, the one by a name in other case too.
    const RenameReport preview = DoRename(options, candidates, false);
    RenameReport applied = DoRename(options, candidates, true);
    const Names lines = LinesOf(applied.Lines);
    EXPECT_EQ(lines[5], "2 file(s) renamed.");
    const Names previewLines = LinesOf(preview.Lines);
    EXPECT_EQ(Names(previewLines.begin(), previewLines.begin() + 4),
              Names(lines.begin(), lines.begin() + 4));
    EXPECT_EQ(preview.RefusedLines, applied.RefusedLines);
    EXPECT_EQ(applied.RefusedLines, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(m_dir.names("fat"),
              (Names{"Holiday 001.JPG", "Holiday 002.JPG", "Holiday 003.JPG", "IMG_2.JPG",
                     "IMG_4.JPG", "holiday 004.jpg"}));
    EXPECT_EQ(m_dir.content("fat/Holiday 001.JPG"), "IMG_1.JPG");
    EXPECT_EQ(m_dir.content("fat/Holiday 002.JPG"), "keep 2");
    EXPECT_EQ(m_dir.content("fat/Holiday 003.JPG"), "IMG_3.JPG");
    EXPECT_EQ(m_dir.content("fat/holiday 004.jpg"), "keep 4");
    EXPECT_EQ(m_dir.content("fat/IMG_2.JPG"), "IMG_2.JPG");

    // A volume without file handles tells its files apart by inode: the undo finds both.
    RenameReport undone;
    UndoRenameInto(undone, applied.Done, SystemDisk(), HostPathStyle());
    EXPECT_EQ(LinesOf(undone.Lines).back(), "2 file(s) renamed back.");
    EXPECT_EQ(m_dir.names("fat"),
              (Names{"Holiday 002.JPG", "IMG_1.JPG", "IMG_2.JPG", "IMG_3.JPG", "IMG_4.JPG",
                     "holiday 004.jpg"}));
    EXPECT_EQ(m_dir.content("fat/IMG_3.JPG"), "IMG_3.JPG");
}

// A new name that is the old one in other case: the preview answers as the Apply does,
// which respells the entry only where the volume shows both spellings as one file.
TEST_F(FatVolume, PreviewOfACaseOnlyChangeAnswersAsTheApply)
{
    m_dir.createFile("fat/IMG_1.JPG", "photo");
    RenameOptions options;
    options.BaseName = "img_";
    options.StartNumber = 1;
    const std::vector<CandidateFile> candidates = {{onVolume("IMG_1.JPG"), true}};
    const RenameReport preview = DoRename(options, candidates, false);
    const RenameReport applied = DoRename(options, candidates, true);
    EXPECT_EQ(LinesOf(preview.Lines)[0], LinesOf(applied.Lines)[0]);
    EXPECT_EQ(preview.RefusedLines, applied.RefusedLines);
    EXPECT_EQ(m_dir.names("fat").size(), 1u);
}

}  // namespace
}  // namespace tallywise
