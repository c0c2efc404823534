#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tallywise {

// Raised when a numeric option is not a number or lies outside the 64-bit range.
class InvalidFloatingPointOperation : public std::runtime_error {
public:
    InvalidFloatingPointOperation();
};

// Truncates toward zero (2.9 -> 2, -2.9 -> -2); throws InvalidFloatingPointOperation
// for NaN, infinities and values whose truncation does not fit a signed 64-bit integer.
std::int64_t TruncateToInt64(double value);

// The most characters a number text may be padded to. A path longer than PATH_MAX (4096
// bytes with its terminating NUL) reaches no file system on Linux, and Windows' MoveFileA
// takes at most 260 characters, so a longer number text could never be part of a name a
// rename takes; the window's digit field stops at 15. The bound keeps every report line
// a few kilobytes long however many files are selected.
constexpr std::int64_t kMaxDigitCount = 4096;

// The digit count read from its option: truncated like TruncateToInt64, and refused with
// InvalidFloatingPointOperation also when it exceeds kMaxDigitCount, where padding the
// number text would only exhaust memory.
std::int64_t DigitCountFrom(double value);

// The low 32 bits of value read as a two's-complement number (4294967296 -> 0).
std::int32_t Low32(std::int64_t value);

// a + b, wrapping at 32 bits (2147483647 + 1 -> -2147483648).
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b);

// Appends number in signed decimal, then puts "0" in front of it (and in front of its
// minus sign) until it is digitCount characters long: -5 with 4 digits gives "00-5".
// A count no greater than the text's length leaves it as it is. digitCount must not
// exceed kMaxDigitCount.
void AppendNumberText(std::string& out, std::int32_t number, std::int64_t digitCount);

std::string NumberText(std::int32_t number, std::int64_t digitCount);

// The length of the text AppendNumberText makes, without making it.
std::size_t NumberTextLength(std::int32_t number, std::int64_t digitCount);

}  // namespace tallywise
