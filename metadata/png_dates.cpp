#include "metadata/byte_order.h"
#include "metadata/byte_source.h"
#include "metadata/format_dates.h"

#include <array>
#include <string_view>

namespace tallywise {

namespace {

// A bound on the chunks walked: a big picture's data comes in many IDAT chunks, and EXIF
// may follow them.
constexpr int kMostChunks = 100000;
// An iTXt's keyword (at most 79 bytes), its two flags, language and translated keyword.
constexpr std::size_t kLongestTextHeader = 512;
constexpr std::string_view kXmpKeyword{"XML:com.adobe.xmp\0", 18};

// Where the text of an uncompressed XMP iTXt chunk starts within its data; nullopt for any
// other keyword or a compressed text.
std::optional<std::size_t> XmpTextStart(std::string_view header)
{
    if (!header.starts_with(kXmpKeyword) || header.size() < kXmpKeyword.size() + 2 ||
        header[kXmpKeyword.size()] != 0)
        return std::nullopt;
    const std::size_t language = header.find('\0', kXmpKeyword.size() + 2);
    if (language == std::string_view::npos)
        return std::nullopt;
    const std::size_t translated = header.find('\0', language + 1);
    if (translated == std::string_view::npos)
        return std::nullopt;
    return translated + 1;
}

}  // namespace

std::optional<RecordedDate> DateInPng(ByteSource& png)
{
    std::uint64_t offset = 8;
    std::optional<ByteSlice> xmp;
    for (int chunk = 0; chunk < kMostChunks; ++chunk) {
        std::array<std::uint8_t, 8> header{};
        if (!png.ReadAt(offset, header))
            break;
        const std::uint32_t length = Uint32At(header.data(), true);
        const std::string_view type(reinterpret_cast<const char*>(&header[4]), 4);
        const std::uint64_t data = offset + 8;
        if (type == "eXIf") {
            ByteSlice tiff(png, data, length);
            if (auto date = DateInTiff(tiff))
                return date;
        } else if (type == "iTXt" && !xmp) {
            const auto text =
                ReadText(png, data, std::min<std::size_t>(length, kLongestTextHeader));
            if (const auto start = text ? XmpTextStart(*text) : std::nullopt)
                xmp.emplace(png, data + *start, length - *start);
        } else if (type == "IEND") {
            break;
        }
        offset = data + length + 4;
    }
    if (xmp)
        return DateInXmp(*xmp);
    return std::nullopt;
}

}  // namespace tallywise
