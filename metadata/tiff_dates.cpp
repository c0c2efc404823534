#include "metadata/byte_order.h"
#include "metadata/byte_source.h"
#include "metadata/date_text.h"
#include "metadata/format_dates.h"

#include <array>
#include <string>

namespace tallywise {

namespace {

constexpr std::uint16_t kExifIfdPointer = 0x8769;
constexpr std::uint16_t kDateTimeOriginal = 0x9003;
constexpr std::uint16_t kOffsetTimeOriginal = 0x9011;
constexpr std::uint16_t kSubSecTimeOriginal = 0x9291;
// The longest text of the three tags read: a date is 20 bytes with its NUL.
constexpr std::uint32_t kLongestText = 64;

// The texts of the three tags, where an IFD holds them.
struct DateTexts {
    std::string DateTime, SubSeconds, Offset;
};

struct TiffHeader {
    bool BigEndian;
    std::uint32_t FirstIfd;
};

// TIFF's header: "II" or "MM", then 42, ORF's "RO" or "RS" or RW2's 0x55, then IFD0's offset.
std::optional<TiffHeader> HeaderOf(ByteSource& tiff)
{
    std::array<std::uint8_t, 8> header{};
    if (!tiff.ReadAt(0, header))
        return std::nullopt;
    if (header[0] != header[1] || (header[0] != 'I' && header[0] != 'M'))
        return std::nullopt;
    const bool bigEndian = header[0] == 'M';
    const std::uint16_t magic = Uint16At(&header[2], bigEndian);
    if (magic != 42 && magic != 0x4F52 && magic != 0x5352 && magic != 0x55)
        return std::nullopt;
    return TiffHeader{bigEndian, Uint32At(&header[4], bigEndian)};
}

// The text of an ASCII (or, as EXIF 3.0 allows, UTF-8 or undefined) entry, cut at its NUL;
// empty for another type, nullopt where its value lies outside the file.
std::optional<std::string> TextOf(ByteSource& tiff, const std::uint8_t* entry, bool bigEndian)
{
    const std::uint16_t type = Uint16At(entry + 2, bigEndian);
    if (type != 2 && type != 7 && type != 129)
        return std::string();
    const std::uint32_t count = std::min(Uint32At(entry + 4, bigEndian), kLongestText);
    std::string text;
    if (count <= 4) {
        text.assign(reinterpret_cast<const char*>(entry + 8), count);
    } else {
        auto read = ReadText(tiff, Uint32At(entry + 8, bigEndian), count);
        if (!read)
            return std::nullopt;
        text = std::move(*read);
    }
    return text.substr(0, text.find('\0'));
}

// Reads the three tags of the IFD at offset into texts, and the EXIF IFD's offset where it
// points to one; false where the IFD or one of the texts lies outside the file, which a
// file cut short shows: its date might have lost its offset. An IFD's entries are 12 bytes
// each, at most 65,535 of them.
bool ReadIfd(ByteSource& tiff, const TiffHeader& header, std::uint32_t offset, DateTexts& texts,
             std::optional<std::uint32_t>& exifIfd)
{
    std::array<std::uint8_t, 2> countBytes{};
    if (!tiff.ReadAt(offset, countBytes))
        return false;
    const std::uint16_t count = Uint16At(countBytes.data(), header.BigEndian);
    std::array<std::uint8_t, 12> entry{};
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!tiff.ReadAt(std::uint64_t{offset} + 2 + std::uint64_t{i} * 12, entry))
            return false;
        const std::uint16_t tag = Uint16At(entry.data(), header.BigEndian);
        std::string* text = tag == kDateTimeOriginal ? &texts.DateTime
            : tag == kSubSecTimeOriginal             ? &texts.SubSeconds
            : tag == kOffsetTimeOriginal             ? &texts.Offset
                                                     : nullptr;
        if (text) {
            auto value = TextOf(tiff, entry.data(), header.BigEndian);
            if (!value)
                return false;
            *text = std::move(*value);
        } else if (tag == kExifIfdPointer) {
            exifIfd = Uint32At(&entry[8], header.BigEndian);
        }
    }
    return true;
}

}  // namespace

std::optional<RecordedDate> DateInTiff(ByteSource& tiff)
{
    const auto header = HeaderOf(tiff);
    if (!header)
        return std::nullopt;
    // IFD0, where the TIFF/EP raws keep the date, then the EXIF IFD, once: its own pointer
    // or a loop back is not followed.
    DateTexts texts;
    std::optional<std::uint32_t> exifIfd;
    if (!ReadIfd(tiff, *header, header->FirstIfd, texts, exifIfd))
        return std::nullopt;
    if (exifIfd && *exifIfd != header->FirstIfd) {
        DateTexts exifTexts;
        std::optional<std::uint32_t> ignored;
        if (!ReadIfd(tiff, *header, *exifIfd, exifTexts, ignored))
            return std::nullopt;
        if (!exifTexts.DateTime.empty())
            texts = std::move(exifTexts);
    }
    auto date = ExifDateTime(texts.DateTime, DateOrigin::Exif);
    if (!date)
        return std::nullopt;
    date->Microsecond = SubSecondMicroseconds(texts.SubSeconds);
    date->OffsetMinutes = OffsetMinutesOf(texts.Offset);
    return date;
}

}  // namespace tallywise
