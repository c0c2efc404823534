#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tallywise {

// Names pass between the program and the system as bytes in the code page of the A
// functions: UTF-8 where the program's manifest is honoured, else the system's ANSI code
// page, which cannot express every name.

// name in that code page. A character the code page cannot express exactly (Windows would
// give a look-alike: "a" for "α", "abc" for "ａｂｃ") becomes "?", which no name may hold:
// the bytes then stand for no entry at all, never for another one.
std::string CodePageName(std::wstring_view name);

// text, in that code page, as UTF-16.
std::wstring WideFromCodePage(std::string_view text);

// The reason a rename of such a name is refused.
constexpr const char* kNotInCodePage = "the name is not in the system's code page";

}  // namespace tallywise
