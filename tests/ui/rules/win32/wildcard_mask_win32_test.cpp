#include "ui/rules/wildcard_mask.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

// The character in the ANSI code page; empty when the code page lacks it.
std::string AnsiBytes(wchar_t character)
{
    char bytes[4] = {};
    BOOL lacking = FALSE;
    const int length =
        WideCharToMultiByte(CP_ACP, 0, &character, 1, bytes, sizeof bytes, nullptr, &lacking);
    return lacking ? std::string() : std::string(bytes, std::size_t(length));
}

}  // namespace

// Names are the code page's bytes: a letter beyond ASCII matches its other case, and "?"
// stands for one character, however many bytes it takes.
TEST(WildcardMaskWin32, ReadsNamesInTheAnsiCodePage)
{
    const std::string small = AnsiBytes(L'\u00e9');
    const std::string capital = AnsiBytes(L'\u00c9');
    if (small.empty() || capital.empty())
        GTEST_SKIP() << "the ANSI code page has no e with acute accent";
    const std::string name = "caf" + small + ".txt";

    tallywise::WildcardMask sameLetter(QString::fromUtf16(u"CAF\u00c9.*"));
    EXPECT_EQ(sameLetter.countMatches(name), 1u);
    tallywise::WildcardMask oneCharacter(QStringLiteral("caf?.txt"));
    EXPECT_EQ(oneCharacter.countMatches(name), 1u);
    tallywise::WildcardMask otherLetter(QString::fromUtf16(u"caf\u00e8.txt"));
    EXPECT_EQ(otherLetter.countMatches(name), 0u);
}
