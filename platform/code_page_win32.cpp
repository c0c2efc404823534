#include "platform/code_page_win32.h"

namespace tallywise {
namespace {

int Length(std::size_t size)
{
    return static_cast<int>(size);
}

std::string Convert(std::wstring_view name, UINT codePage)
{
    if (name.empty())
        return {};
    // Best fit is turned off where the code page allows it; the round trip below decides.
    const DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* unknown = codePage == CP_UTF8 ? nullptr : "?";
    const int size = WideCharToMultiByte(codePage, flags, name.data(), Length(name.size()), nullptr,
                                         0, unknown, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, flags, name.data(), Length(name.size()), bytes.data(), size,
                        unknown, nullptr);
    return bytes;
}

std::wstring Wide(std::string_view text, UINT codePage)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(codePage, 0, text.data(), Length(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), Length(text.size()), wide.data(), size);
    return wide;
}

// The length of the character that starts at i: two units for a surrogate pair.
std::size_t CharacterLength(std::wstring_view name, std::size_t i)
{
    return IS_HIGH_SURROGATE(name[i]) && i + 1 < name.size() && IS_LOW_SURROGATE(name[i + 1]) ? 2
                                                                                              : 1;
}

}  // namespace

std::string CodePageName(std::wstring_view name)
{
    const UINT codePage = GetACP();
    std::string bytes = Convert(name, codePage);
    // Most names come back unchanged; only the others are taken a character at a time.
    if (Wide(bytes, codePage) == name)
        return bytes;
    bytes.clear();
    for (std::size_t i = 0; i < name.size();) {
        const std::wstring_view character = name.substr(i, CharacterLength(name, i));
        const std::string one = Convert(character, codePage);
        bytes += Wide(one, codePage) == character ? one : "?";
        i += character.size();
    }
    return bytes;
}

std::wstring WideFromCodePage(std::string_view text)
{
    return Wide(text, GetACP());
}

}  // namespace tallywise
