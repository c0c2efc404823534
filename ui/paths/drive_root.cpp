#include "ui/paths/drive_root.h"

#include <cstdint>

namespace tallywise {

std::optional<std::string> RootForDrive(char c)
{
    if (static_cast<std::uint8_t>(static_cast<unsigned char>(c) - 65) >= 64)
        return std::nullopt;
    return std::string(1, c) + ":\\";
}

}  // namespace tallywise
