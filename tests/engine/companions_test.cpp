// The shots of a selection: which files share a number, and the names their members take.
#include "engine/companions.h"

#include "engine/rename_engine.h"
#include "tests/engine/disk_with.h"
#include "tests/engine/lines_of.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace tallywise {
namespace {

using Lines = std::vector<std::string>;

struct CompanionCase {
    const char* what;
    std::vector<CandidateFile> candidates;  // in list order
    std::string newExtension;  // Change extensions when not empty
    Lines lines;  // Preview's lines without the closing ones
    std::string nextValue;
};

class CompanionNaming : public testing::TestWithParam<CompanionCase> { };

TEST_P(CompanionNaming, PreviewNumbersShotsAndKeepsEachKind)
{
    const CompanionCase& c = GetParam();
    RenameOptions options;
    options.BaseName = "Crete";
    options.AppendString = " ";
    options.StartNumber = 1;
    options.NumberOfDigits = 3;
    options.NumberCompanions = true;
    options.ChangeExtensions = !c.newExtension.empty();
    options.Extension = c.newExtension;
    const RenameOperation forecast = [](const std::string&, const std::string&) {
        return RenameResult{true, {}};
    };
    const RenameReport report =
        PreviewRename(options, c.candidates, ForeseeingThrough(forecast), PosixPathStyle());
    Lines expected = c.lines;
    expected.insert(expected.end(), {"", "0 file(s) renamed.", c.nextValue + " next new value."});
    EXPECT_EQ(LinesOf(report.Lines), expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Shots, CompanionNaming,
    testing::Values(
        CompanionCase{"a raw beside its JPEG and both sidecar conventions share one number",
                      {{"/p/IMG_0035.CR2", true},
                       {"/p/IMG_0035.JPG", true},
                       {"/p/IMG_0035.JPG.xmp", true},
                       {"/p/IMG_0035.xmp", true},
                       {"/p/IMG_0036.JPG", true}},
                      "",
                      {"Crete 001.CR2 <- IMG_0035.CR2", "Crete 001.JPG <- IMG_0035.JPG",
                       "Crete 001.JPG.xmp <- IMG_0035.JPG.xmp", "Crete 001.xmp <- IMG_0035.xmp",
                       "Crete 002.JPG <- IMG_0036.JPG"},
                      "3"},
        CompanionCase{"Change extensions mends the JPEG's spelling, the raw and the sidecars "
                      "keep theirs, and the name sidecar follows the new name",
                      {{"/p/IMG_0035.CR2", true},
                       {"/p/IMG_0035.JPG", true},
                       {"/p/IMG_0035.JPG.xmp", true},
                       {"/p/IMG_0035.xmp", true},
                       {"/p/IMG_0036.JPG", true}},
                      "jpg",
                      {"Crete 001.CR2 <- IMG_0035.CR2", "Crete 001.jpg <- IMG_0035.JPG",
                       "Crete 001.jpg.xmp <- IMG_0035.JPG.xmp", "Crete 001.xmp <- IMG_0035.xmp",
                       "Crete 002.jpg <- IMG_0036.JPG"},
                      "3"},
        CompanionCase{
            "a new extension no member has changes none in a shot, a lone file's all "
            "the same",
            {{"/p/A.CR2", true}, {"/p/A.JPG", true}, {"/p/B.png", true}},
            "webp",
            {"Crete 001.CR2 <- A.CR2", "Crete 001.JPG <- A.JPG", "Crete 002.webp <- B.png"},
            "3"},
        CompanionCase{
            "a shot is numbered where its first member stands in the list, and a "
            "sidecar before its photo takes the photo's name",
            {{"/p/B.JPG", true}, {"/p/A.JPG.xmp", true}, {"/p/C.JPG", true}, {"/p/A.JPG", true}},
            "",
            {"Crete 001.JPG <- B.JPG", "Crete 002.JPG.xmp <- A.JPG.xmp", "Crete 003.JPG <- C.JPG",
             "Crete 002.JPG <- A.JPG"},
            "4"},
        CompanionCase{
            "files not selected are nobody's companions, and a name sidecar without "
            "its photo is a shot of its own",
            {{"/p/A.CR2", false}, {"/p/A.JPG", true}, {"/p/B.JPG.XMP", true}, {"/p/B.JPG", false}},
            "",
            {"Crete 001.JPG <- A.JPG", "Crete 002.XMP <- B.JPG.XMP"},
            "3"},
        CompanionCase{"names differing only in case are two shots",
                      {{"/p/img.jpg", true}, {"/p/IMG.CR2", true}},
                      "",
                      {"Crete 001.jpg <- img.jpg", "Crete 002.CR2 <- IMG.CR2"},
                      "3"}),
    [](const testing::TestParamInfo<CompanionCase>& info) {
        // The row's words, joined, as its name.
        std::string name;
        bool upper = true;
        for (const char* c = info.param.what; *c != '\0' && name.size() < 60; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c)) == 0) {
                upper = true;
                continue;
            }
            name.push_back(upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c)))
                                 : *c);
            upper = false;
        }
        return name;
    });

// Members whose new names would be one (IMG.jpg and IMG.JPG both made ".jpg") are never
// both renamed: the forecast refuses the second as the file system would.
TEST(CompanionNaming, MembersThatWouldShareANameAreRefused)
{
    RenameOptions options;
    options.BaseName = "Crete";
    options.NumberCompanions = true;
    options.ChangeExtensions = true;
    options.Extension = "jpg";
    std::vector<std::string> taken;
    const RenameOperation forecast = [&](const std::string&, const std::string& to) {
        const bool free = std::find(taken.begin(), taken.end(), to) == taken.end();
        taken.push_back(to);
        return free ? RenameResult{true, {}} : RenameResult{false, "File exists"};
    };
    const RenameReport report = PreviewRename(options, {{"/p/IMG.JPG", true}, {"/p/IMG.jpg", true}},
                                              ForeseeingThrough(forecast), PosixPathStyle());
    EXPECT_EQ(LinesOf(report.Lines)[1], "Crete0.jpg <- IMG.jpg  (not renamed: File exists)");
    EXPECT_EQ(report.RefusedLines, std::vector<std::size_t>{1});
}

TEST(SidecarsOf, BothConventionsThePhotosOwnNameFirst)
{
    const std::vector<std::string_view> names = {"a.JPG",   "a.JPG.xmp", "a.xmp", "a.CR2",
                                                 "b.jpg",   "b.XMP",     "c.png", "d.tif.xmp",
                                                 "d.tif.x", ".xmp"};
    const std::size_t none = CompanionPlace::kNone;
    EXPECT_EQ(SidecarsOf(names, PosixPathStyle()),
              (std::vector<std::size_t>{1, none, none, 2, 5, none, none, none, 7, none}));
}

}  // namespace
}  // namespace tallywise
