#pragma once

namespace tallywise::test {

// The lead bytes of Shift-JIS, a double-byte code page: in 0x95 0x5C, one character, the
// second byte has the value of "\".
inline bool IsShiftJisLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace tallywise::test
