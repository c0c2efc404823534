#pragma once

#include <cstddef>
#include <string_view>

namespace tallywise {

// The length of the valid UTF-8 sequence at bytes[at] and its code point, or 0 when the
// byte there starts none: no overlong forms, surrogates or code points above U+10FFFF.
// Inline: the mask match reads every name through it.
inline std::size_t Utf8Sequence(std::string_view bytes, std::size_t at, char32_t& code)
{
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto isContinuation = [&byte](std::size_t i) { return (byte(i) & 0xC0) == 0x80; };
    const unsigned char lead = byte(at);
    const std::size_t left = bytes.size() - at;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF && left >= 2 && isContinuation(at + 1)) {
        code = (char32_t(lead & 0x1F) << 6) | (byte(at + 1) & 0x3F);
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF && left >= 3 && isContinuation(at + 1) &&
        isContinuation(at + 2)) {
        const unsigned char second = byte(at + 1);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F))
            return 0;  // overlong form or surrogate
        code =
            (char32_t(lead & 0x0F) << 12) | (char32_t(second & 0x3F) << 6) | (byte(at + 2) & 0x3F);
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4 && left >= 4 && isContinuation(at + 1) &&
        isContinuation(at + 2) && isContinuation(at + 3)) {
        const unsigned char second = byte(at + 1);
        if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
            return 0;  // overlong form or beyond U+10FFFF
        code = (char32_t(lead & 0x07) << 18) | (char32_t(second & 0x3F) << 12) |
            (char32_t(byte(at + 2) & 0x3F) << 6) | (byte(at + 3) & 0x3F);
        return 4;
    }
    return 0;
}

}  // namespace tallywise
