#include "tests/metadata/hand_made_files.h"

#include "tests/metadata/made_bytes.h"

namespace tallywise::test {

namespace {

const RecordedDate kWritten{2026, 8, 9, 10, 11, 12, 340000, -300, DateOrigin::Exif};

// A camera's TIFF with the written date.
std::string Camera(bool bigEndian, std::uint16_t magic, const char* make,
                   std::string_view afterHeader = {})
{
    return CameraTiff(bigEndian, magic, make, "2026:08:09 10:11:12", "34", "-05:00", afterHeader);
}

// A raw that keeps its date in IFD0, as the TIFF/EP raws also do, and no EXIF IFD.
std::string DateInIfd0(bool bigEndian, const char* make)
{
    return TiffFile(bigEndian, 42,
                    {{AsciiEntry(0x010F, make), AsciiEntry(0x9003, "2026:08:09 10:11:12"),
                      AsciiEntry(0x9291, "34"), AsciiEntry(0x9011, "-05:00")}});
}

std::vector<HandMadeFile> MakeRows()
{
    const std::string exifIfd =
        TiffFile(false, 42,
                 {{AsciiEntry(0x9003, "2026:08:09 10:11:12"), AsciiEntry(0x9291, "34"),
                   AsciiEntry(0x9011, "-05:00")}});
    // 2001-02-03 04:05:06 UTC in seconds since 1904.
    constexpr std::uint32_t kCreated = 3064017906u;
    return {
        {"cr2", "cr2", Camera(false, 42, "Canon", std::string("CR\x02\0\0\0\0\0", 8)), kWritten,
         true},
        {"nef_big_endian", "nef", Camera(true, 42, "NIKON CORPORATION"), kWritten, true},
        {"nef_date_in_ifd0", "nef", DateInIfd0(true, "NIKON CORPORATION"), kWritten, true},
        {"arw", "arw", Camera(false, 42, "SONY"), kWritten, true},
        {"dng", "dng", Camera(false, 42, "Adobe"), kWritten, true},
        {"orf_iiro", "orf", Camera(false, 0x4F52, "OLYMPUS IMAGING CORP."), kWritten, true},
        {"orf_iirs", "orf", Camera(false, 0x5352, "OLYMPUS CORPORATION"), kWritten, true},
        {"orf_mmor", "orf", Camera(true, 0x4F52, "OLYMPUS OPTICAL CO.,LTD"), kWritten, true},
        {"rw2", "rw2", Camera(false, 0x55, "Panasonic"), kWritten, true},
        {"pef_big_endian", "pef", Camera(true, 42, "PENTAX"), kWritten, true},
        {"cr3_exif_ifd", "cr3", CanonCr3(exifIfd, kCreated), kWritten, true},
        {"cr3_without_exif_date_has_its_creation_time", "cr3",
         CanonCr3(TiffFile(false, 42, {{AsciiEntry(0x829A, "1/100")}}), kCreated),
         RecordedDate{2001, 2, 3, 4, 5, 6, 0, 0, DateOrigin::MediaCreation}, true},
        {"heif_exif_in_mdat", "heic", HeifWithExif(Camera(true, 42, "Apple"), false), kWritten,
         true},
        {"heif_exif_in_idat", "heic", HeifWithExif(Camera(false, 42, "Apple"), true), kWritten,
         false},
    };
}

}  // namespace

const std::vector<HandMadeFile>& HandMadeFiles()
{
    static const std::vector<HandMadeFile> rows = MakeRows();
    return rows;
}

}  // namespace tallywise::test
