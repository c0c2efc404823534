#pragma once

#include <string>
#include <string_view>

namespace tallywise {

// Fills units with the case-folded characters of name bytes, one unit for each character,
// as the wildcard patterns compare them. POSIX: the bytes are UTF-8, and a byte that is
// not part of a valid sequence becomes a unit above the Unicode range that equals nothing
// but itself. Windows: the bytes are the ANSI code page's, single or double-byte.
void FoldedCharacters(std::string_view bytes, std::u32string& units);

}  // namespace tallywise
