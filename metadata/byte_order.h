#pragma once

#include <cstdint>

namespace tallywise {

// Unsigned integers as a file stores them, most significant byte first (big-endian) or last.
inline std::uint16_t Uint16At(const std::uint8_t* bytes, bool bigEndian)
{
    return bigEndian ? static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1])
                     : static_cast<std::uint16_t>(bytes[1] << 8 | bytes[0]);
}

inline std::uint32_t Uint32At(const std::uint8_t* bytes, bool bigEndian)
{
    const std::uint32_t high = Uint16At(bigEndian ? bytes : bytes + 2, bigEndian);
    const std::uint32_t low = Uint16At(bigEndian ? bytes + 2 : bytes, bigEndian);
    return high << 16 | low;
}

inline std::uint64_t Uint64At(const std::uint8_t* bytes, bool bigEndian)
{
    const std::uint64_t high = Uint32At(bigEndian ? bytes : bytes + 4, bigEndian);
    const std::uint64_t low = Uint32At(bigEndian ? bytes + 4 : bytes, bigEndian);
    return high << 32 | low;
}

}  // namespace tallywise
