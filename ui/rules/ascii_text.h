#pragma once

#include <algorithm>
#include <string_view>

namespace tallywise {

// True when every byte is below 128; such names are compared and folded byte by byte.
inline bool IsAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The byte with ASCII capitals made small; every other byte as it is.
inline char AsciiFolded(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace tallywise
