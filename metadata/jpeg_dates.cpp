#include "metadata/byte_order.h"
#include "metadata/byte_source.h"
#include "metadata/format_dates.h"

#include <array>
#include <cstring>

namespace tallywise {

namespace {

// More segments than any camera writes before its picture data.
constexpr int kMostSegments = 512;
constexpr std::uint8_t kStartOfScan = 0xDA, kEndOfImage = 0xD9, kApp1 = 0xE1;
constexpr char kExifName[] = "Exif\0";
constexpr char kXmpName[] = "http://ns.adobe.com/xap/1.0/";

// True when the segment's data at offset starts with name and its NUL.
bool StartsWith(ByteSource& jpeg, std::uint64_t offset, std::uint16_t length, const char* name,
                std::size_t nameLength)
{
    if (length < nameLength)
        return false;
    const auto text = ReadText(jpeg, offset, nameLength);
    return text && std::memcmp(text->data(), name, nameLength) == 0;
}

}  // namespace

std::optional<RecordedDate> DateInJpeg(ByteSource& jpeg)
{
    std::uint64_t offset = 2;
    std::optional<ByteSlice> xmp;
    for (int segment = 0; segment < kMostSegments; ++segment) {
        std::array<std::uint8_t, 4> marker{};
        if (!jpeg.ReadAt(offset, marker) || marker[0] != 0xFF)
            break;
        // A marker may be preceded by fill bytes 0xFF; the loop counts them as segments.
        if (marker[1] == 0xFF) {
            offset += 1;
            continue;
        }
        if (marker[1] == kStartOfScan || marker[1] == kEndOfImage)
            break;
        // Markers without a length: TEM, RSTn.
        if (marker[1] == 0x01 || (marker[1] >= 0xD0 && marker[1] <= 0xD7)) {
            offset += 2;
            continue;
        }
        const std::uint16_t length = Uint16At(&marker[2], true);
        if (length < 2)
            break;
        const std::uint64_t data = offset + 4;
        const std::uint16_t dataLength = length - 2;
        if (marker[1] == kApp1) {
            // "Exif", two NULs (some writers put 0xFF for the second), then TIFF.
            if (StartsWith(jpeg, data, dataLength, kExifName, sizeof kExifName - 1) &&
                dataLength >= 6) {
                ByteSlice tiff(jpeg, data + 6, dataLength - 6u);
                if (auto date = DateInTiff(tiff))
                    return date;
            } else if (!xmp && StartsWith(jpeg, data, dataLength, kXmpName, sizeof kXmpName)) {
                xmp.emplace(jpeg, data + sizeof kXmpName, dataLength - sizeof kXmpName);
            }
        }
        offset += 2 + std::uint64_t{length};
    }
    if (xmp)
        return DateInXmp(*xmp);
    return std::nullopt;
}

}  // namespace tallywise
