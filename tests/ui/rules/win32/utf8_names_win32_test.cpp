// The window's text under the code page the program's manifest grants it, UTF-8: names
// are shown and typed as their own characters, whatever script they are in.
#include "ui/rules/name_encoding.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(Utf8NamesWin32, NamesAreShownAndTypedAsTheirOwnCharacters)
{
    ASSERT_EQ(GetACP(), static_cast<UINT>(CP_UTF8)) << "the manifest's code page was not granted";
    const struct {
        const char* bytes;
        const char16_t* text;
    } cases[] = {
        {"\xCE\xB1.jpg", u"\u03B1.jpg"},
        {"\xEF\xBD\x81\xEF\xBD\x82\xEF\xBD\x83.jpg", u"\uFF41\uFF42\uFF43.jpg"},
        {"\xE5\x86\x99\xE7\x9C\x9F_01.jpg", u"\u5199\u771F_01.jpg"},
        {"party_\xF0\x9F\x8E\x89_03.jpg", u"party_\U0001F389_03.jpg"},
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA_06.jpg",
         u"\u0141\u00F3d\u017A_06.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(tallywise::DecodedText(c.bytes), text);
        EXPECT_EQ(tallywise::EditableText(c.bytes), text);
        EXPECT_EQ(tallywise::EncodedBytes(text), c.bytes);
    }
}
