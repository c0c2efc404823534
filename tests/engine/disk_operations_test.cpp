#include "engine/disk_operations.h"
#include "engine/rename_engine.h"
#include "engine/rename_undo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallywise {
namespace {

// A disk that changes nothing and notes which of its operations each command asked for.
struct NotingDisk {
    std::vector<std::string> asked;

    DiskOperations operations()
    {
        const RenameResult renamed{true, {}};
        DiskOperations disk;
        disk.Rename = [this, renamed](const std::string&, const std::string&) {
            asked.push_back("rename");
            return renamed;
        };
        disk.RenameWithin = [this, renamed](const std::string&, const std::string&,
                                            const std::string&) {
            asked.push_back("rename within");
            return renamed;
        };
        disk.NewForecast = [this, renamed] {
            asked.push_back("new forecast");
            return [this, renamed](const std::string&, const std::string&) {
                asked.push_back("forecast");
                return renamed;
            };
        };
        disk.IdentityAt = [this](const std::string&) {
            asked.push_back("identity");
            return std::optional<FileIdentity>(FileIdentity{1, 2, 3});
        };
        return disk;
    }
};

// Each command reaches the disk only through the operations that are its own: a Preview
// can never rename, an Apply never answers from a forecast.
TEST(DiskOperations, EachCommandUsesItsOwnOperationsOnly)
{
    RenameOptions options;
    options.BaseName = "n";
    const std::vector<CandidateFile> candidates = {{"/p/a.txt", true}, {"/p/b.txt", true}};
    const PathStyle style = PosixPathStyle();
    NotingDisk noting;
    const DiskOperations disk = noting.operations();

    const RenameReport preview = PreviewRename(options, candidates, disk, style);
    EXPECT_EQ(noting.asked, (std::vector<std::string>{"new forecast", "forecast", "forecast"}));
    EXPECT_EQ(preview.Renamed, 0);
    EXPECT_TRUE(preview.Done.empty());

    noting.asked.clear();
    RenameReport applied = ApplyRename(options, candidates, disk, style);
    EXPECT_EQ(noting.asked, (std::vector<std::string>{"rename", "identity", "rename", "identity"}));
    EXPECT_EQ(applied.Renamed, 2);
    EXPECT_EQ(applied.Done.size(), 2u);

    noting.asked.clear();
    RenameReport undone;
    UndoRenameInto(undone, applied.Done, disk, style);
    EXPECT_EQ(noting.asked,
              (std::vector<std::string>{"identity", "rename within", "identity", "rename within"}));
    EXPECT_EQ(undone.Renamed, 2);
    EXPECT_EQ(undone.Total, 2u);
    EXPECT_EQ(undone.Handled, 2u);
}

}  // namespace
}  // namespace tallywise
