#include "metadata/byte_order.h"
#include "metadata/byte_source.h"
#include "metadata/date_text.h"
#include "metadata/format_dates.h"

#include <array>
#include <functional>
#include <string_view>

namespace tallywise {

namespace {

// More boxes than one level of any photo or recording holds, and more items than a HEIF
// places.
constexpr int kMostBoxesInLevel = 4096;
constexpr std::uint64_t kMostItems = 65536;
// Canon's box within moov that holds CR3's EXIF (CMT1: IFD0, CMT2: the EXIF IFD).
constexpr std::array<std::uint8_t, 16> kCanonUuid = {
    0x85, 0xc0, 0xb6, 0x87, 0x82, 0x0f, 0x11, 0xe0, 0x81, 0x11, 0xf4, 0xce, 0x46, 0x2b, 0x6a, 0x48};
// Seconds from 1904-01-01, where ISO media count from, to 1970-01-01.
constexpr std::int64_t kSeconds1904To1970 = 2082844800;

struct Box {
    std::string_view Type;
    std::uint64_t Offset;  // of its contents, after the header (and a uuid box's 16 bytes)
    std::uint64_t Length;  // of its contents
};

// Calls visit with each box in [begin, end) of source until visit returns true or the boxes
// end; a box that claims more than is left is cut at the end. Returns whether visit did.
bool ForEachBox(ByteSource& source, std::uint64_t begin, std::uint64_t end,
                const std::function<bool(const Box&)>& visit)
{
    end = std::min(end, source.Size());
    std::uint64_t offset = begin;
    std::array<std::uint8_t, 32> header{};
    for (int box = 0; box < kMostBoxesInLevel && offset < end && end - offset >= 8; ++box) {
        if (!source.ReadAt(offset, std::span(header).first(8)))
            return false;
        std::uint64_t size = Uint32At(header.data(), true);
        std::uint64_t headerLength = 8;
        if (size == 1) {
            if (end - offset < 16 || !source.ReadAt(offset + 8, std::span(header).subspan(8, 8)))
                return false;
            size = Uint64At(&header[8], true);
            headerLength = 16;
        } else if (size == 0) {
            size = end - offset;
        }
        const std::string_view type(reinterpret_cast<const char*>(&header[4]), 4);
        if (type == "uuid")
            headerLength += 16;
        if (size < headerLength)
            return false;
        size = std::min(size, end - offset);
        if (size < headerLength)
            return false;
        if (visit(Box{type, offset + headerLength, size - headerLength}))
            return true;
        offset += size;
    }
    return false;
}

bool IsCanonBox(ByteSource& source, const Box& box)
{
    std::array<std::uint8_t, 16> uuid{};
    return box.Type == "uuid" && source.ReadAt(box.Offset - 16, uuid) && uuid == kCanonUuid;
}

// CR3: the EXIF IFD of CMT2, else CMT1's IFD0.
std::optional<RecordedDate> DateInCanonBox(ByteSource& file, const Box& canon)
{
    std::optional<RecordedDate> exif, ifd0;
    ForEachBox(file, canon.Offset, canon.Offset + canon.Length, [&](const Box& box) {
        ByteSlice tiff(file, box.Offset, box.Length);
        if (box.Type == "CMT2")
            exif = DateInTiff(tiff);
        else if (box.Type == "CMT1")
            ifd0 = DateInTiff(tiff);
        return exif.has_value();
    });
    return exif ? exif : ifd0;
}

// The movie header's creation time, seconds since 1904 in UTC.
std::optional<RecordedDate> DateInMovieHeader(ByteSource& file, const Box& header)
{
    std::array<std::uint8_t, 12> fields{};
    if (header.Length < 8 || !file.ReadAt(header.Offset, std::span(fields).first(8)))
        return std::nullopt;
    std::uint64_t created = Uint32At(&fields[4], true);
    if (fields[0] == 1) {
        if (header.Length < 12 || !file.ReadAt(header.Offset, fields))
            return std::nullopt;
        created = Uint64At(&fields[4], true);
    }
    if (created == 0 || created > static_cast<std::uint64_t>(INT64_MAX) / 2)
        return std::nullopt;
    return UtcDateOf(static_cast<std::int64_t>(created) - kSeconds1904To1970,
                     DateOrigin::MediaCreation);
}

std::optional<RecordedDate> DateInMovie(ByteSource& file, const Box& movie)
{
    std::optional<RecordedDate> exif, created;
    ForEachBox(file, movie.Offset, movie.Offset + movie.Length, [&](const Box& box) {
        if (IsCanonBox(file, box))
            exif = DateInCanonBox(file, box);
        else if (box.Type == "mvhd")
            created = DateInMovieHeader(file, box);
        return exif.has_value();
    });
    return exif ? exif : created;
}

// Reads an unsigned number of size bytes (0, 4 or 8) at offset, advancing it.
bool ReadNumber(ByteSource& file, std::uint64_t& offset, unsigned size, std::uint64_t& value)
{
    std::array<std::uint8_t, 8> bytes{};
    if (size != 0 && size != 2 && size != 4 && size != 8)
        return false;
    if (!file.ReadAt(offset, std::span(bytes).first(size)))
        return false;
    value = 0;
    for (unsigned i = 0; i < size; ++i)
        value = value << 8 | bytes[i];
    offset += size;
    return true;
}

// The item ID of the Exif item in an item information box.
std::optional<std::uint32_t> ExifItemId(ByteSource& file, const Box& info)
{
    std::array<std::uint8_t, 1> version{};
    if (!file.ReadAt(info.Offset, version))
        return std::nullopt;
    const std::uint64_t entries = info.Offset + 4 + (version[0] == 0 ? 2 : 4);
    std::optional<std::uint32_t> id;
    ForEachBox(file, entries, info.Offset + info.Length, [&](const Box& box) {
        // Versions 2 and 3: version and flags, the ID (16 or 32 bits), the protection
        // index, the item type.
        std::array<std::uint8_t, 14> entry{};
        if (box.Type != "infe" || !file.ReadAt(box.Offset, std::span(entry).first(1)))
            return false;
        const bool wideId = entry[0] == 3;
        const std::size_t typeAt = wideId ? 10 : 8;
        if ((entry[0] != 2 && !wideId) || box.Length < typeAt + 4 ||
            !file.ReadAt(box.Offset, std::span(entry).first(typeAt + 4)))
            return false;
        if (std::string_view(reinterpret_cast<const char*>(&entry[typeAt]), 4) == "Exif")
            id = wideId ? Uint32At(&entry[4], true) : Uint16At(&entry[4], true);
        return id.has_value();
    });
    return id;
}

struct ItemPlace {
    unsigned Construction;  // 0: in the file, 1: in the meta box's idat
    std::uint64_t Offset, Length;
};

// Where the item lies by the item location box: its first extent.
std::optional<ItemPlace> PlaceOfItem(ByteSource& file, const Box& location, std::uint32_t item)
{
    std::array<std::uint8_t, 6> head{};
    if (location.Length < 6 || !file.ReadAt(location.Offset, head))
        return std::nullopt;
    const unsigned version = head[0];
    const unsigned offsetSize = head[4] >> 4, lengthSize = head[4] & 15,
                   baseOffsetSize = head[5] >> 4,
                   indexSize = version == 1 || version == 2 ? head[5] & 15 : 0;
    if (version > 2)
        return std::nullopt;
    std::uint64_t at = location.Offset + 6;
    std::uint64_t count = 0;
    if (!ReadNumber(file, at, version < 2 ? 2 : 4, count))
        return std::nullopt;
    const std::uint64_t end = location.Offset + location.Length;
    for (std::uint64_t i = 0; i < std::min(count, kMostItems) && at < end; ++i) {
        std::uint64_t id = 0, construction = 0, reference = 0, base = 0, extents = 0;
        if (!ReadNumber(file, at, version < 2 ? 2 : 4, id))
            return std::nullopt;
        if (version != 0 && !ReadNumber(file, at, 2, construction))
            return std::nullopt;
        if (!ReadNumber(file, at, 2, reference) || !ReadNumber(file, at, baseOffsetSize, base) ||
            !ReadNumber(file, at, 2, extents))
            return std::nullopt;
        // An extent of no bytes at all cannot be walked past; it places nothing.
        if (indexSize + offsetSize + lengthSize == 0)
            extents = std::min<std::uint64_t>(extents, 1);
        for (std::uint64_t e = 0; e < extents && at < end; ++e) {
            std::uint64_t index = 0, offset = 0, length = 0;
            if (!ReadNumber(file, at, indexSize, index) ||
                !ReadNumber(file, at, offsetSize, offset) ||
                !ReadNumber(file, at, lengthSize, length))
                return std::nullopt;
            if (id == item && e == 0)
                return ItemPlace{static_cast<unsigned>(construction & 15), base + offset, length};
        }
    }
    return std::nullopt;
}

// HEIF: the Exif item named by iinf and placed by iloc, which starts with the offset of its
// TIFF header.
std::optional<RecordedDate> DateInMeta(ByteSource& file, const Box& meta)
{
    // meta is a full box: version and flags come first.
    std::optional<Box> info, location, data;
    ForEachBox(file, meta.Offset + 4, meta.Offset + meta.Length, [&](const Box& box) {
        if (box.Type == "iinf")
            info = box;
        else if (box.Type == "iloc")
            location = box;
        else if (box.Type == "idat")
            data = box;
        return false;
    });
    const auto item = info ? ExifItemId(file, *info) : std::nullopt;
    const auto place = item && location ? PlaceOfItem(file, *location, *item) : std::nullopt;
    if (!place || place->Construction > 1 || (place->Construction == 1 && !data))
        return std::nullopt;
    const std::uint64_t origin = place->Construction == 1 ? data->Offset : 0;
    const std::uint64_t limit = place->Construction == 1 ? data->Length : file.Size();
    if (place->Offset > limit)
        return std::nullopt;
    // A length of 0 means to the end of the data.
    const std::uint64_t length = place->Length == 0 ? limit - place->Offset : place->Length;
    ByteSlice exif(file, origin + place->Offset, std::min(length, limit - place->Offset));
    std::array<std::uint8_t, 4> tiffStart{};
    if (!exif.ReadAt(0, tiffStart))
        return std::nullopt;
    ByteSlice tiff(exif, std::uint64_t{4} + Uint32At(tiffStart.data(), true), exif.Size());
    return DateInTiff(tiff);
}

}  // namespace

std::optional<RecordedDate> DateInMediaBoxes(ByteSource& file)
{
    std::optional<RecordedDate> date;
    ForEachBox(file, 0, file.Size(), [&](const Box& box) {
        if (box.Type == "meta")
            date = DateInMeta(file, box);
        else if (box.Type == "moov")
            date = DateInMovie(file, box);
        return date.has_value();
    });
    return date;
}

}  // namespace tallywise
