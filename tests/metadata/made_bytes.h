#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallywise::test {

// Files made by hand, byte by byte, where no tool here writes the format (the raws, CR3) or
// where a test needs a fault no tool writes.

std::string Bytes16(std::uint16_t value, bool bigEndian);
std::string Bytes32(std::uint32_t value, bool bigEndian);
std::string Bytes64(std::uint64_t value);  // big-endian, as ISO media store it

// One TIFF entry: its tag, type (2 ASCII, 4 LONG, 1 BYTE), count and value bytes as the file
// holds them.
struct TiffEntry {
    std::uint16_t tag, type;
    std::uint32_t count;
    std::string value;
};

TiffEntry AsciiEntry(std::uint16_t tag, std::string_view text);

// The tag that points from IFD0 to the EXIF IFD.
constexpr std::uint16_t kExifIfdTag = 0x8769;

// A TIFF: the 8-byte header with the byte order and magic given, then afterHeader (CR2's
// "CR" marker, say), then the IFDs one after another, each with its long values after it.
// A kExifIfdTag entry with no value points to the second IFD.
std::string TiffFile(bool bigEndian, std::uint16_t magic,
                     const std::vector<std::vector<TiffEntry>>& ifds,
                     std::string_view afterHeader = {});

// The TIFF of an ordinary camera: IFD0 with Make and Model, the EXIF IFD with the date, its
// sub-seconds and offset (each left out where empty).
std::string CameraTiff(bool bigEndian, std::uint16_t magic, std::string_view make,
                       std::string_view dateTime, std::string_view subSeconds = {},
                       std::string_view offset = {}, std::string_view afterHeader = {});

// An ISO media box, and a full box with version and flags 0.
std::string Box(std::string_view type, std::string_view contents);
std::string FullBox(std::string_view type, std::uint8_t version, std::string_view contents);

// A CR3 as Canon lays it out: ftyp "crx ", moov with Canon's uuid box holding CMT1 (IFD0)
// and CMT2 (the EXIF IFD), and a movie header of creation time created (seconds since 1904).
std::string CanonCr3(std::string_view exifIfdTiff, std::uint32_t created);

// A HEIF image whose Exif item holds tiff, placed in mdat (in the file) or in idat.
std::string HeifWithExif(std::string_view tiff, bool inItemData);

}  // namespace tallywise::test
