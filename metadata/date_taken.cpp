#include "metadata/date_taken.h"

#include "metadata/byte_source.h"
#include "metadata/format_dates.h"

#include <array>
#include <cstring>
#include <string_view>

namespace tallywise {

namespace {

bool Begins(const std::array<std::uint8_t, 16>& head, std::size_t at, std::string_view bytes)
{
    return std::memcmp(head.data() + at, bytes.data(), bytes.size()) == 0;
}

// A text file that starts as an XMP packet or sidecar does, after a byte order mark and
// blanks.
bool LooksLikeXmp(ByteSource& source)
{
    const auto start =
        ReadText(source, 0, static_cast<std::size_t>(std::min<std::uint64_t>(source.Size(), 256)));
    if (!start)
        return false;
    std::string_view text(*start);
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    while (!text.empty() &&
           (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
            text.front() == '\n'))
        text.remove_prefix(1);
    return text.starts_with("<?xpacket") || text.starts_with("<x:xmpmeta") ||
        text.starts_with("<?xml") || text.starts_with("<rdf:RDF");
}

}  // namespace

std::optional<RecordedDate> DateTakenIn(ByteSource& source)
{
    std::array<std::uint8_t, 16> head{};
    if (!source.ReadAt(0,
                       std::span(head).first(std::min<std::uint64_t>(source.Size(), head.size()))))
        return std::nullopt;
    if (source.Size() >= 3 && Begins(head, 0, "\xFF\xD8\xFF"))
        return DateInJpeg(source);
    if (source.Size() >= 8 && (Begins(head, 0, "II") || Begins(head, 0, "MM")))
        return DateInTiff(source);
    if (source.Size() >= 8 && Begins(head, 0, "\x89PNG\r\n\x1A\n"))
        return DateInPng(source);
    if (source.Size() >= 12 && Begins(head, 0, "RIFF") && Begins(head, 8, "WEBP"))
        return DateInWebp(source);
    if (source.Size() >= 8) {
        // A QuickTime movie may start with any of its top-level boxes, not only ftyp.
        constexpr std::string_view kFirstBoxes[] = {"ftyp", "moov", "mdat", "wide", "free", "skip"};
        for (const std::string_view type : kFirstBoxes)
            if (Begins(head, 4, type))
                return DateInMediaBoxes(source);
    }
    if (LooksLikeXmp(source))
        return DateInXmp(source);
    return std::nullopt;
}

std::optional<RecordedDate> ReadDateTaken(const std::string& path)
{
    FileBytes file(path);
    if (!file.IsOpen())
        return std::nullopt;
    return DateTakenIn(file);
}

}  // namespace tallywise
