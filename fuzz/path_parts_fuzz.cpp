// FolderPart, NamePart and ExtensionPart on any bytes, in each path style. The first byte
// picks the style; the rest is the path, handed over in the fuzzer's own buffer so that a
// read past its end is caught. Each part is checked against a split made here by
// characters, and the parts against each other.

#include "engine/path_parts.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using namespace tallywise;

// Shift-JIS lead bytes: their second byte may have the value of "\" or ".".
bool IsShiftJisLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Where each character of path starts: a lead byte and the byte after it are one
// character, except a lead byte that ends the path.
std::vector<std::size_t> CharacterStarts(std::string_view path, const PathStyle& style)
{
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < path.size(); ++at) {
        starts.push_back(at);
        if (style.IsLeadByte && style.IsLeadByte(static_cast<unsigned char>(path[at])) &&
            at + 1 < path.size())
            ++at;
    }
    return starts;
}

bool IsOneOf(char c, std::string_view set)
{
    return set.find(c) != std::string_view::npos;
}

// True when part lies inside whole's own bytes (an empty part anywhere).
bool Within(std::string_view part, std::string_view whole)
{
    return part.empty() ||
        (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const PathStyle styles[] = {PosixPathStyle(), WindowsPathStyle(),
                                WindowsPathStyle(&IsShiftJisLeadByte)};
    const PathStyle& style = styles[data[0] % 3];
    const std::string_view path(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::string_view folder = FolderPart(path, style);
    const std::string_view name = NamePart(path, style);
    const std::string_view extension = ExtensionPart(path, style);
    Require(Within(folder, path) && Within(name, path) && Within(extension, path));

    // The parts join back to the path, and the extension ends the name.
    Require(folder.size() + name.size() == path.size());
    Require(path.substr(0, folder.size()) == folder && path.substr(folder.size()) == name);
    Require(extension.size() <= name.size() &&
            name.substr(name.size() - extension.size()) == extension);

    // The same split found here: the last character that is a delimiter, characters
    // counted with the style's lead bytes.
    std::size_t folderEnd = 0;
    std::size_t lastDot = std::string_view::npos;
    for (const std::size_t at : CharacterStarts(path, style)) {
        if (IsOneOf(path[at], style.FolderDelimiters)) {
            folderEnd = at + 1;
            lastDot = std::string_view::npos;
        } else if (path[at] == '.') {
            lastDot = at;
        }
    }
    Require(folder.size() == folderEnd);
    Require(extension.empty() ? lastDot == std::string_view::npos
                              : path.size() - extension.size() == lastDot);
    return 0;
}
