/*
 * Decodes the whole name before folding, so that a double-byte character or a surrogate pair gives
 * one unit.
 */
#include "ui/rules/folded_characters.h"

#include "ui/rules/name_encoding.h"

#include <QChar>
#include <QList>

namespace tallywise {

void FoldedCharacters(std::string_view bytes, std::u32string& units)
{
    units.clear();
    for (const char32_t code : DecodedText(bytes).toUcs4())
        units.push_back(QChar::toCaseFolded(code));
}

}  // namespace tallywise
