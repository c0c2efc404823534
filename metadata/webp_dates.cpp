#include "metadata/byte_order.h"
#include "metadata/byte_source.h"
#include "metadata/format_dates.h"

#include <array>
#include <string_view>

namespace tallywise {

namespace {

// More chunks than a WebP holds but for an animation's frames.
constexpr int kMostChunks = 4096;

}  // namespace

std::optional<RecordedDate> DateInWebp(ByteSource& webp)
{
    std::array<std::uint8_t, 12> riff{};
    if (!webp.ReadAt(0, riff))
        return std::nullopt;
    // The RIFF size counts from after itself; a file cut short is read as far as it goes.
    ByteSlice file(webp, 0, std::uint64_t{Uint32At(&riff[4], false)} + 8);
    std::uint64_t offset = 12;
    std::optional<ByteSlice> xmp;
    for (int chunk = 0; chunk < kMostChunks; ++chunk) {
        std::array<std::uint8_t, 8> header{};
        if (!file.ReadAt(offset, header))
            break;
        const std::string_view type(reinterpret_cast<const char*>(header.data()), 4);
        const std::uint32_t length = Uint32At(&header[4], false);
        const std::uint64_t data = offset + 8;
        if (type == "EXIF") {
            // Some writers keep JPEG's "Exif\0\0" in front of the TIFF header.
            const auto name = ReadText(file, data, 6);
            const std::uint64_t skip =
                name && name->starts_with(std::string_view("Exif\0\0", 6)) ? 6 : 0;
            ByteSlice tiff(file, data + skip, length - std::min<std::uint64_t>(length, skip));
            if (auto date = DateInTiff(tiff))
                return date;
        } else if (type == "XMP " && !xmp) {
            xmp.emplace(file, data, length);
        }
        // Chunks are padded to an even length.
        offset = data + length + (length & 1);
    }
    if (xmp)
        return DateInXmp(*xmp);
    return std::nullopt;
}

}  // namespace tallywise
