#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace tallywise {

// Names and paths are bytes; these are the one place where they meet text.

// The text to show for name or path bytes, decoded as the file system's names are.
QString DecodedText(std::string_view bytes);

// Typed text as the bytes the file system takes.
std::string EncodedBytes(const QString& text);

}  // namespace tallywise
