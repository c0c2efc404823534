#include "metadata/byte_source.h"
#include "metadata/date_text.h"
#include "metadata/format_dates.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tallywise {

namespace {

// Sidecars keep their dates near the top; a packet's tail of edit history is not read.
constexpr std::uint64_t kLongestPacket = 1 << 20;

// The properties that date a photo, in the order they are preferred, by the prefixes XMP's
// writers bind their namespaces to.
constexpr std::array<std::string_view, 3> kDateProperties = {
    "exif:DateTimeOriginal", "photoshop:DateCreated", "xmp:CreateDate"};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value of property at packet[at], as an element (<p>value</p>) or an attribute
// (p="value"); nullopt where the name there is only the start of a longer one.
std::optional<std::string_view> ValueAt(std::string_view packet, std::size_t at,
                                        std::string_view property)
{
    std::size_t end = at + property.size();
    if (at > 0 && packet[at - 1] == '<') {
        if (end >= packet.size() || packet[end] != '>')
            return std::nullopt;
        const std::size_t close = packet.find('<', end + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        return packet.substr(end + 1, close - end - 1);
    }
    if (at == 0 || !IsSpace(packet[at - 1]))
        return std::nullopt;
    while (end < packet.size() && IsSpace(packet[end]))
        ++end;
    if (end >= packet.size() || packet[end] != '=')
        return std::nullopt;
    ++end;
    while (end < packet.size() && IsSpace(packet[end]))
        ++end;
    if (end >= packet.size() || (packet[end] != '"' && packet[end] != '\''))
        return std::nullopt;
    const std::size_t close = packet.find(packet[end], end + 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    return packet.substr(end + 1, close - end - 1);
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<RecordedDate> DateInXmp(ByteSource& packet)
{
    const auto text =
        ReadText(packet, 0, static_cast<std::size_t>(std::min(packet.Size(), kLongestPacket)));
    if (!text)
        return std::nullopt;
    const std::string_view all(*text);
    for (const std::string_view property : kDateProperties) {
        for (std::size_t at = all.find(property); at != std::string_view::npos;
             at = all.find(property, at + 1)) {
            const auto value = ValueAt(all, at, property);
            if (!value)
                continue;
            if (auto date = XmpDateTime(Trimmed(*value)))
                return date;
        }
    }
    return std::nullopt;
}

}  // namespace tallywise
