// Files made at test time by the tools photographers' files come from (ImageMagick, exiftool,
// heif-enc, ffmpeg), each read by the reader and by exiftool: the two must agree, and agree
// with the date the row wrote.

#include "metadata/date_taken.h"
#include "tests/metadata/date_printing.h"
#include "tests/metadata/exiftool_reading.h"
#include "tests/metadata/hand_made_files.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallywise::test {
namespace {

struct MadeFile {
    const char* name;  // the row's name and the file's
    std::vector<std::string> tools;  // beside exiftool
    std::string commands;  // make the file "$F" in the current folder
    std::optional<RecordedDate> written;
};

constexpr const char* kMakeJpeg = "convert -size 32x24 xc:tomato \"$F\" && ";
// The date written into the file named (a shell word).
std::string ExifDateInto(const std::string& file)
{
    return "exiftool -q -overwrite_original '-DateTimeOriginal=2026:03:04 05:06:07' "
           "-SubSecTimeOriginal=042 '-OffsetTimeOriginal=+05:30' " +
        file;
}
const std::string kExifDate = ExifDateInto("\"$F\"");
// A JPEG with that date, in.jpg, for heif-enc to carry over.
const std::string kJpegForHeif =
    "convert -size 32x24 xc:tomato in.jpg && " + ExifDateInto("in.jpg") + " && heif-enc -q 50 ";
const RecordedDate kWrittenExif{2026, 3, 4, 5, 6, 7, 42000, 330, DateOrigin::Exif};
const std::string kMakeVideo =
    "ffmpeg -nostdin -loglevel error -f lavfi -i color=c=red:s=176x144:d=0.2 ";
const RecordedDate kWrittenCreation{2025, 12, 31, 23, 59, 58, 0, 0, DateOrigin::MediaCreation};

const std::vector<MadeFile> kMadeFiles = {
    {"jpeg_exif_with_subseconds_and_offset", {"convert"}, kMakeJpeg + kExifDate, kWrittenExif},
    {"jpeg_exif_without_zone",
     {"convert"},
     std::string(kMakeJpeg) +
         "exiftool -q -overwrite_original '-DateTimeOriginal=1999:12:31 23:59:59' \"$F\"",
     RecordedDate{1999, 12, 31, 23, 59, 59, 0, std::nullopt, DateOrigin::Exif}},
    {"jpeg_xmp_only",
     {"convert"},
     std::string(kMakeJpeg) +
         "exiftool -q -overwrite_original '-XMP-exif:DateTimeOriginal=2024:02:29 12:00:00.5-08:00' "
         "\"$F\"",
     RecordedDate{2024, 2, 29, 12, 0, 0, 500000, -480, DateOrigin::Xmp}},
    {"jpeg_exif_before_xmp",
     {"convert"},
     std::string(kMakeJpeg) + kExifDate +
         " && exiftool -q -overwrite_original "
         "'-XMP-exif:DateTimeOriginal=2001:01:01 00:00:00' \"$F\"",
     kWrittenExif},
    {"jpeg_without_date", {"convert"}, "convert -size 8x8 xc:blue \"$F\"", std::nullopt},
    {"tiff_little_endian",
     {"convert"},
     "convert -size 8x8 xc:red -define tiff:endian=lsb \"$F\" && " + kExifDate,
     kWrittenExif},
    {"tiff_big_endian",
     {"convert"},
     "convert -size 8x8 xc:red -define tiff:endian=msb \"$F\" && " + kExifDate,
     kWrittenExif},
    {"png_exif", {"convert"}, "convert -size 8x8 xc:red \"$F\" && " + kExifDate, kWrittenExif},
    {"png_xmp",
     {"convert"},
     "convert -size 8x8 xc:red \"$F\" && exiftool -q -overwrite_original "
     "'-XMP-photoshop:DateCreated=2023:07:01 08:09:10Z' \"$F\"",
     RecordedDate{2023, 7, 1, 8, 9, 10, 0, 0, DateOrigin::Xmp}},
    {"webp_exif", {"convert"}, "convert -size 8x8 xc:red \"$F\" && " + kExifDate, kWrittenExif},
    {"webp_xmp",
     {"convert"},
     "convert -size 8x8 xc:red \"$F\" && exiftool -q -overwrite_original "
     "'-XMP-xmp:CreateDate=2022:05:06 07:08:09+01:00' \"$F\"",
     RecordedDate{2022, 5, 6, 7, 8, 9, 0, 60, DateOrigin::Xmp}},
    {"heic_from_jpeg_exif",
     {"convert", "heif-enc"},
     kJpegForHeif + "in.jpg -o \"$F\" >/dev/null",
     kWrittenExif},
    {"avif_from_jpeg_exif",
     {"convert", "heif-enc"},
     kJpegForHeif + "-A in.jpg -o \"$F\" >/dev/null",
     kWrittenExif},
    {"heic_written_by_exiftool",
     {"convert", "heif-enc"},
     "convert -size 64x64 xc:red in.png && heif-enc -q 50 in.png -o \"$F\" >/dev/null && " +
         kExifDate,
     kWrittenExif},
    {"mp4_creation_time",
     {"ffmpeg"},
     kMakeVideo + "-metadata creation_time=2025-12-31T23:59:58Z \"$F\"",
     kWrittenCreation},
    {"mov_creation_time",
     {"ffmpeg"},
     kMakeVideo + "-metadata creation_time=2025-12-31T23:59:58Z \"$F\"",
     kWrittenCreation},
    {"3gp_creation_time",
     {"ffmpeg"},
     kMakeVideo + "-c:v h263 -metadata creation_time=2025-12-31T23:59:58Z \"$F\"",
     kWrittenCreation},
    {"mp4_moov_first",
     {"ffmpeg"},
     kMakeVideo + "-movflags +faststart -metadata creation_time=2025-12-31T23:59:58Z \"$F\"",
     kWrittenCreation},
    {"mp4_zero_creation_time", {"ffmpeg"}, kMakeVideo + "\"$F\"", std::nullopt},
    {"xmp_sidecar_by_exiftool",
     {},
     "exiftool -q -o \"$F\" '-XMP-exif:DateTimeOriginal=2020:10:11 12:13:14.25+02:00'",
     RecordedDate{2020, 10, 11, 12, 13, 14, 250000, 120, DateOrigin::Xmp}},
    {"xmp_sidecar_attribute_form",
     {},
     "printf '%s' '<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta "
     "xmlns:x=\"adobe:ns:meta/\">"
     "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
     "rdf:about=\"\" "
     "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmp:CreateDate=\"2021-06-07T08:09:10\"/></rdf:RDF>"
     "</x:xmpmeta><?xpacket end=\"w\"?>' > \"$F\"",
     RecordedDate{2021, 6, 7, 8, 9, 10, 0, std::nullopt, DateOrigin::Xmp}},
    {"xmp_sidecar_element_form",
     {},
     "printf '%s' '<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
     "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description rdf:about=\"\" "
     "xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/"
     "\"><photoshop:DateCreated>2019-01-02T03:04Z"
     "</photoshop:DateCreated></rdf:Description></rdf:RDF></x:xmpmeta>' > \"$F\"",
     RecordedDate{2019, 1, 2, 3, 4, 0, 0, 0, DateOrigin::Xmp}},
};

// The file's extension from the row's name: "jpeg_..." is a .jpeg.
std::string ExtensionOf(const std::string& name)
{
    return name.substr(0, name.find('_'));
}

void PrintTo(const MadeFile& row, std::ostream* out)
{
    *out << row.name;
}

class ToolMadeFile : public testing::TestWithParam<MadeFile> { };

TEST_P(ToolMadeFile, ReadsWhatExiftoolReads)
{
    const MadeFile& row = GetParam();
    std::vector<std::string> tools = row.tools;
    tools.emplace_back("exiftool");
    for (const auto& tool : tools)
        if (!HasProgram(tool))
            GTEST_SKIP() << tool
                         << " is not installed (scripts/setup.sh's test packages install it)";
    const TestDir dir;
    const std::string file = dir / (std::string(row.name) + "." + ExtensionOf(row.name));
    ASSERT_TRUE(
        RunShell("cd '" + dir.path() + "' && F='" + file + "' && { " + row.commands + "; }"))
        << row.commands;

    const auto exiftools = ExiftoolDate(file);
    EXPECT_EQ(exiftools, row.written) << "exiftool reads the file otherwise than the row wrote it";
    EXPECT_EQ(ReadDateTaken(file), exiftools);
}

INSTANTIATE_TEST_SUITE_P(Formats, ToolMadeFile, testing::ValuesIn(kMadeFiles),
                         [](const testing::TestParamInfo<MadeFile>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tallywise::test

namespace tallywise::test {
namespace {

// The hand-made files of the other formats, read by exiftool as well.
class HandMadeFileByExiftool : public testing::TestWithParam<HandMadeFile> { };

TEST_P(HandMadeFileByExiftool, ReadsWhatExiftoolReads)
{
    const HandMadeFile& row = GetParam();
    if (!HasProgram("exiftool"))
        GTEST_SKIP() << "exiftool is not installed (scripts/setup.sh's test packages install it)";
    if (!row.exiftoolReads)
        GTEST_SKIP() << "exiftool reads no date from this layout; the reader's own test covers it";
    const TestDir dir;
    dir.createFile("photo." + row.extension, row.bytes);
    const std::string file = dir / ("photo." + row.extension);
    EXPECT_EQ(ExiftoolDate(file), row.written);
    EXPECT_EQ(ReadDateTaken(file), ExiftoolDate(file));
}

INSTANTIATE_TEST_SUITE_P(Formats, HandMadeFileByExiftool, testing::ValuesIn(HandMadeFiles()),
                         [](const testing::TestParamInfo<HandMadeFile>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace tallywise::test

namespace tallywise::test {
namespace {

// Every prefix of a few tool-made files on disk, read through the file reader: no date, or
// the whole file's where the prefix still holds it.
TEST(ToolMadeFilePrefixes, GiveNoDateOrAllOfIt)
{
    for (const char* tool : {"convert", "exiftool", "heif-enc", "ffmpeg"})
        if (!HasProgram(tool))
            GTEST_SKIP() << tool
                         << " is not installed (scripts/setup.sh's test packages install it)";
    const TestDir dir;
    for (const char* name : {"jpeg_exif_with_subseconds_and_offset", "png_exif", "webp_exif",
                             "heic_from_jpeg_exif", "mp4_moov_first", "xmp_sidecar_by_exiftool"}) {
        const auto row =
            std::find_if(kMadeFiles.begin(), kMadeFiles.end(),
                         [&](const MadeFile& file) { return file.name == std::string(name); });
        ASSERT_NE(row, kMadeFiles.end()) << name;
        const std::string file = dir / (std::string(name) + "." + ExtensionOf(name));
        ASSERT_TRUE(
            RunShell("cd '" + dir.path() + "' && F='" + file + "' && { " + row->commands + "; }"));
        const std::string bytes = dir.content(std::string(name) + "." + ExtensionOf(name));
        const auto whole = ReadDateTaken(file);
        ASSERT_EQ(whole, row->written) << name;
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            dir.createFile("prefix", bytes.substr(0, length));
            const auto date = ReadDateTaken(dir / "prefix");
            if (date) {
                EXPECT_EQ(date, whole) << name << " cut at " << length;
            }
        }
    }
}

}  // namespace
}  // namespace tallywise::test
