#include "ui/rules/folded_characters.h"

#include "ui/rules/utf8_sequence.h"

#include <QChar>

namespace tallywise {
namespace {

// Bytes that are not part of a valid UTF-8 sequence become units above the Unicode range,
// so that each still counts as one character and equals nothing but itself.
constexpr char32_t kRawByte = 0x110000;

}  // namespace

void FoldedCharacters(std::string_view bytes, std::u32string& units)
{
    units.clear();
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t code = 0;
        if (const std::size_t length = Utf8Sequence(bytes, at, code)) {
            units.push_back(QChar::toCaseFolded(code));
            at += length;
        } else {
            units.push_back(kRawByte + static_cast<unsigned char>(bytes[at]));
            ++at;
        }
    }
}

}  // namespace tallywise
