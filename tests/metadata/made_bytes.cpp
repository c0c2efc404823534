#include "tests/metadata/made_bytes.h"

#include <algorithm>

namespace tallywise::test {

std::string Bytes16(std::uint16_t value, bool bigEndian)
{
    const char high = static_cast<char>(value >> 8), low = static_cast<char>(value & 0xFF);
    return bigEndian ? std::string{high, low} : std::string{low, high};
}

std::string Bytes32(std::uint32_t value, bool bigEndian)
{
    const std::string high = Bytes16(static_cast<std::uint16_t>(value >> 16), bigEndian);
    const std::string low = Bytes16(static_cast<std::uint16_t>(value & 0xFFFF), bigEndian);
    return bigEndian ? high + low : low + high;
}

std::string Bytes64(std::uint64_t value)
{
    return Bytes32(static_cast<std::uint32_t>(value >> 32), true) +
        Bytes32(static_cast<std::uint32_t>(value & 0xFFFFFFFF), true);
}

TiffEntry AsciiEntry(std::uint16_t tag, std::string_view text)
{
    std::string value(text);
    value.push_back('\0');
    return {tag, 2, static_cast<std::uint32_t>(value.size()), value};
}

std::string TiffFile(bool bigEndian, std::uint16_t magic,
                     const std::vector<std::vector<TiffEntry>>& ifds, std::string_view afterHeader)
{
    // Each IFD's offset first, as pointers need them before the IFDs are written.
    std::vector<std::uint32_t> offsets;
    std::uint32_t at = 8 + static_cast<std::uint32_t>(afterHeader.size());
    for (const auto& ifd : ifds) {
        offsets.push_back(at);
        at += 2 + 12 * static_cast<std::uint32_t>(ifd.size()) + 4;
        for (const auto& entry : ifd)
            if (entry.value.size() > 4)
                at += static_cast<std::uint32_t>(entry.value.size() + entry.value.size() % 2);
    }
    std::string file = bigEndian ? "MM" : "II";
    file += Bytes16(magic, bigEndian) + Bytes32(offsets.empty() ? 0 : offsets[0], bigEndian);
    file += afterHeader;
    for (std::size_t i = 0; i < ifds.size(); ++i) {
        auto entries = ifds[i];
        std::sort(entries.begin(), entries.end(),
                  [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; });
        std::string table = Bytes16(static_cast<std::uint16_t>(entries.size()), bigEndian);
        std::string values;
        auto valueAt = offsets[i] + 2 + 12 * static_cast<std::uint32_t>(entries.size()) + 4;
        for (const auto& entry : entries) {
            table += Bytes16(entry.tag, bigEndian) + Bytes16(entry.type, bigEndian) +
                Bytes32(entry.count, bigEndian);
            if (entry.tag == kExifIfdTag && entry.value.empty()) {
                table += Bytes32(offsets.size() > 1 ? offsets[1] : 0, bigEndian);
            } else if (entry.value.size() <= 4) {
                table += entry.value + std::string(4 - entry.value.size(), '\0');
            } else {
                table += Bytes32(valueAt + static_cast<std::uint32_t>(values.size()), bigEndian);
                values += entry.value + std::string(entry.value.size() % 2, '\0');
            }
        }
        file += table + Bytes32(0, bigEndian) + values;
    }
    return file;
}

std::string CameraTiff(bool bigEndian, std::uint16_t magic, std::string_view make,
                       std::string_view dateTime, std::string_view subSeconds,
                       std::string_view offset, std::string_view afterHeader)
{
    std::vector<TiffEntry> exif{AsciiEntry(0x9003, dateTime)};
    if (!subSeconds.empty())
        exif.push_back(AsciiEntry(0x9291, subSeconds));
    if (!offset.empty())
        exif.push_back(AsciiEntry(0x9011, offset));
    const std::vector<TiffEntry> ifd0{AsciiEntry(0x010F, make), AsciiEntry(0x0110, "Model 1"),
                                      TiffEntry{kExifIfdTag, 4, 1, {}}};
    return TiffFile(bigEndian, magic, {ifd0, exif}, afterHeader);
}

std::string Box(std::string_view type, std::string_view contents)
{
    return Bytes32(static_cast<std::uint32_t>(8 + contents.size()), true) + std::string(type) +
        std::string(contents);
}

std::string FullBox(std::string_view type, std::uint8_t version, std::string_view contents)
{
    return Box(type, std::string{static_cast<char>(version), 0, 0, 0} + std::string(contents));
}

std::string CanonCr3(std::string_view exifIfdTiff, std::uint32_t created)
{
    const std::string canonUuid("\x85\xc0\xb6\x87\x82\x0f\x11\xe0\x81\x11\xf4\xce\x46\x2b\x6a\x48",
                                16);
    const std::string ifd0 =
        TiffFile(false, 42, {{AsciiEntry(0x010F, "Canon"), AsciiEntry(0x0110, "Canon EOS R5")}});
    const std::string canon = Box("uuid", canonUuid + Box("CMT1", ifd0) + Box("CMT2", exifIfdTiff));
    const std::string movieHeader =
        FullBox("mvhd", 0,
                Bytes32(created, true) + Bytes32(created, true) + Bytes32(1000, true) +
                    Bytes32(0, true) + std::string(80, '\0'));
    return Box("ftyp", std::string("crx ") + Bytes32(1, true) + "crx isom") +
        Box("moov", canon + movieHeader);
}

std::string HeifWithExif(std::string_view tiff, bool inItemData)
{
    const std::string exifItem = Bytes32(6, true) + std::string("Exif\0\0", 6) + std::string(tiff);
    const std::string handler =
        FullBox("hdlr", 0, Bytes32(0, true) + "pict" + std::string(13, '\0'));
    const std::string info = FullBox(
        "iinf", 0,
        Bytes16(2, true) + FullBox("infe", 2, Bytes16(1, true) + Bytes16(0, true) + "hvc1" + '\0') +
            FullBox("infe", 2, Bytes16(2, true) + Bytes16(0, true) + "Exif" + '\0'));
    const std::string ftyp = Box("ftyp", std::string("heic") + Bytes32(0, true) + "mif1heic");
    // iloc version 1: offset and length of 4 bytes, no base offset; item 2 (Exif), one
    // extent, construction method 1 (idat) or 0 (the file).
    auto location = [&](std::uint32_t offset) {
        return FullBox("iloc", 1,
                       std::string{0x44, 0x00} + Bytes16(1, true) + Bytes16(2, true) +
                           Bytes16(inItemData ? 1 : 0, true) + Bytes16(0, true) + Bytes16(1, true) +
                           Bytes32(offset, true) +
                           Bytes32(static_cast<std::uint32_t>(exifItem.size()), true));
    };
    if (inItemData)
        return ftyp + FullBox("meta", 0, handler + info + location(0) + Box("idat", exifItem));
    // The meta box's length does not depend on the offset written into it.
    const std::size_t metaLength = FullBox("meta", 0, handler + info + location(0)).size();
    const auto exifOffset = static_cast<std::uint32_t>(ftyp.size() + metaLength + 8);
    return ftyp + FullBox("meta", 0, handler + info + location(exifOffset)) + Box("mdat", exifItem);
}

}  // namespace tallywise::test
