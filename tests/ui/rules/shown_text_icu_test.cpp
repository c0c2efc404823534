// Every code point against ICU's own table of the characters that show nothing.
#include "ui/rules/shown_text.h"

#include <gtest/gtest.h>

#include <unicode/uchar.h>

#include <QString>

namespace tallywise {
namespace {

TEST(FormatCharactersMarked, MarksExactlyTheCharactersThatShowNothing)
{
    int wrong = 0;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        // Surrogates are halves of UTF-16 pairs, not characters of their own.
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        // The Other_Format test and 0xFFFC add characters that ICU's ignorable property alone
        // leaves out.
        const bool showsNothing =
            u_hasBinaryProperty(static_cast<UChar32>(code), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
            QChar::category(code) == QChar::Other_Format || code == 0xFFFC;
        // Above 0xFFFF this is two UTF-16 units; toString copies them before the temporary is
        // gone.
        const QString text = QStringView(QChar::fromUcs4(code)).toString();
        // A changed text is what counts as marked.
        const bool marked = FormatCharactersMarked(text) != text;
        // wrong rises at each mismatch, but only the first 20 are printed.
        if (marked != showsNothing && wrong++ < 20)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(code)
                          << (showsNothing ? " shows nothing but is not marked"
                                           : " shows but is marked");
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace tallywise
