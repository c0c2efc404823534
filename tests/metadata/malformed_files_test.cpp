// Files cut short or built to mislead: every prefix of each hand-made file, IFDs that point
// back at themselves, boxes and chunks that claim more than the file holds. The reader must
// end with no date (or, for a prefix that still holds all of it, the whole file's date),
// reading each prefix from a buffer of exactly its length, so that a read past it shows under
// a sanitizer.

#include "metadata/byte_source.h"
#include "metadata/date_taken.h"
#include "tests/metadata/date_printing.h"
#include "tests/metadata/hand_made_files.h"
#include "tests/metadata/made_bytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace tallywise::test {
namespace {

std::optional<RecordedDate> DateOfBytes(const std::string& bytes)
{
    // A buffer of its own, exactly as long as the bytes.
    const auto copy = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.get());
    MemoryBytes source({copy.get(), bytes.size()});
    return DateTakenIn(source);
}

TEST(MalformedFiles, EveryPrefixOfAHandMadeFileGivesNoDateOrAllOfIt)
{
    for (const HandMadeFile& row : HandMadeFiles()) {
        for (std::size_t length = 0; length < row.bytes.size(); ++length) {
            const auto date = DateOfBytes(row.bytes.substr(0, length));
            if (date) {
                EXPECT_EQ(date, row.written) << row.name << " cut at " << length;
            }
        }
    }
}

const std::string kDate = "2026:01:01 00:00:00";

struct Misleading {
    const char* name;
    std::string bytes;
};

std::vector<Misleading> MisleadingFiles()
{
    const std::string loopTiff =
        TiffFile(false, 42, {{TiffEntry{kExifIfdTag, 4, 1, Bytes32(8, false)}}});
    // IFD0 claims 65,535 entries; the file ends after one.
    const std::string manyEntries = "II" + Bytes16(42, false) + Bytes32(8, false) +
        Bytes16(0xFFFF, false) + std::string(12, '\x01');
    // The date's entry points past the end of the file, and at 0xFFFFFFFF.
    const std::string farValue =
        TiffFile(false, 42, {{TiffEntry{0x9003, 2, 20, ""}}}) + Bytes32(0xFFFFFFF0, false);
    const std::string hugeCount =
        TiffFile(true, 42, {{TiffEntry{0x9003, 2, 0xFFFFFFFF, Bytes32(0xFFFFFFFF, true)}}});
    const std::string tiffWithDate = CameraTiff(false, 42, "Make", kDate);
    // A JPEG whose APP1 claims 65,535 bytes of an 80-byte file, and one of fill bytes only.
    const std::string jpegLongSegment = std::string("\xFF\xD8\xFF\xE1\xFF\xFF", 6) + "Exif" +
        std::string(2, '\0') + tiffWithDate.substr(0, 60);
    const std::string jpegFill = std::string("\xFF\xD8", 2) + std::string(100000, '\xFF');
    // ISO boxes: 4 GiB and 2^64 - 1 bytes long, shorter than their header, and nested meta.
    const std::string ftyp = Box("ftyp", "heic" + Bytes32(0, true));
    const std::string hugeBox = ftyp + Bytes32(0xFFFFFFFF, true) + "meta" + std::string(8, '\0');
    const std::string hugeLargeBox = ftyp + Bytes32(1, true) + "moov" + Bytes64(~0ULL) + "mvhd";
    const std::string shortBox = ftyp + Bytes32(3, true) + "moov" + std::string(20, '\0');
    const std::string zeroSizedMovie = ftyp + Bytes32(0, true) + "moov" + Bytes32(0, true) + "mvhd";
    // iloc asking for 2^32 - 1 items with extents of no bytes, and iinf for as many entries.
    const std::string emptyExtents = ftyp +
        FullBox("meta", 0,
                FullBox("iinf", 0,
                        Bytes16(0xFFFF, true) +
                            FullBox("infe", 2, Bytes16(1, true) + Bytes16(0, true) + "Exif")) +
                    FullBox("iloc", 2,
                            std::string{0, 0} + Bytes32(0xFFFFFFFF, true) + std::string(64, '\0')));
    // The Exif item's TIFF offset points 4 GiB on.
    std::string farTiff = HeifWithExif(tiffWithDate, true);
    farTiff.replace(farTiff.size() - tiffWithDate.size() - 10, 4, Bytes32(0xFFFFFFFF, true));
    // PNG and WebP chunks that claim 4 GiB and end within their EXIF, and a RIFF that claims
    // less than its header.
    const std::string cutTiff = tiffWithDate.substr(0, tiffWithDate.size() - 8);
    const std::string png =
        std::string("\x89PNG\r\n\x1A\n", 8) + Bytes32(0xFFFFFFFF, true) + "eXIf" + cutTiff;
    const std::string webp =
        "RIFF" + Bytes32(0xFFFFFFFF, false) + "WEBPEXIF" + Bytes32(0xFFFFFFF0, false) + cutTiff;
    const std::string webpShort = "RIFF" + Bytes32(2, false) + "WEBPEXIF" +
        Bytes32(tiffWithDate.size(), false) + tiffWithDate;
    // XMP whose properties never close, and whose values are no dates.
    const std::string xmpOpen =
        "<x:xmpmeta><exif:DateTimeOriginal>2026-01-01T00:00 xmp:CreateDate=\"2026";
    const std::string xmpNoDate =
        "<?xpacket?><exif:DateTimeOriginal>yesterday</exif:DateTimeOriginal> "
        "exif:DateTimeOriginalX=\"2026-01-01\" <exif:DateTimeOriginal/>";
    return {{"ifd_pointing_at_itself", loopTiff},
            {"ifd_claiming_65535_entries", manyEntries},
            {"value_beyond_the_end", farValue},
            {"value_count_of_4_gib", hugeCount},
            {"jpeg_segment_longer_than_the_file", jpegLongSegment},
            {"jpeg_of_fill_bytes", jpegFill},
            {"box_of_4_gib", hugeBox},
            {"box_of_2_to_the_64", hugeLargeBox},
            {"box_shorter_than_its_header", shortBox},
            {"boxes_to_the_end", zeroSizedMovie},
            {"item_locations_without_bytes", emptyExtents},
            {"exif_item_pointing_4_gib_on", farTiff},
            {"png_chunk_of_4_gib", png},
            {"webp_chunk_of_4_gib", webp},
            {"riff_shorter_than_its_header", webpShort},
            {"xmp_never_closed", xmpOpen},
            {"xmp_without_a_date", xmpNoDate}};
}

TEST(MalformedFiles, GiveNoDate)
{
    for (const Misleading& file : MisleadingFiles())
        EXPECT_EQ(DateOfBytes(file.bytes), std::nullopt) << file.name;
}

}  // namespace
}  // namespace tallywise::test
