/*
 * Checks the handling of a file mask in three tables: NormaliseFilter cleans the typed text,
 * SplitMask cuts a mask at each semicolon, and WildcardMask counts how many patterns match a name.
 * Masks are QStrings while names are bytes in the names' encoding, so many rows turn on what
 * counts as one character.
 */
#include "ui/rules/wildcard_mask.h"

#include "ui/rules/name_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A table row; name is printed when the row fails. Result is QString for the filter and
// QStringList for the split.
template <typename Result> struct TextCase {
    const char* name;
    QString input;
    Result expected;
};

}  // namespace

TEST(WildcardMask, NormaliseFilter)
{
    // Stripping stops at the first character above the blank, 32, which is why "!", 33, stays. A
    // text with nothing left becomes the mask for every name.
    const std::vector<TextCase<QString>> cases = {
        {"blanks around are removed", "  *.txt  ", "*.txt"},
        {"tabs and control characters too", "\t\x01*.txt\r\n", "*.txt"},
        {"blanks inside stay", " a b*.txt ", "a b*.txt"},
        {"empty gives *.*", "", "*.*"},
        {"only blanks and tabs give *.*", " \t  ", "*.*"},
        {"character 33 is kept", "!", "!"}};
    for (const auto& c : cases)
        EXPECT_EQ(tallywise::NormaliseFilter(c.input), c.expected) << c.name;
}

TEST(WildcardMask, SplitMask)
{
    // Each semicolon ends a pattern, and text after the last one adds another: "*.a;;*.b" gives
    // three, "*.txt;" one. Three blanks are text, so they give one pattern, trimmed to empty,
    // while the empty mask gives none.
    const std::vector<TextCase<QStringList>> cases = {
        {"two patterns", "*.txt;*.doc", {"*.txt", "*.doc"}},
        {"blanks around patterns", " *.txt ;\t*.doc ", {"*.txt", "*.doc"}},
        {"trailing ; adds nothing", "*.txt;", {"*.txt"}},
        {"leading ; adds an empty pattern", ";*.txt", {"", "*.txt"}},
        {"two ; in a row add an empty pattern", "*.a;;*.b", {"*.a", "", "*.b"}},
        {"lone ; gives one empty pattern", ";", {""}},
        {"empty mask gives none", "", {}},
        {"only blanks give one empty pattern", "   ", {""}}};
    for (const auto& c : cases)
        EXPECT_EQ(tallywise::SplitMask(c.input), c.expected) << c.name;
}

TEST(WildcardMask, MatchesLikeTheWindowsFileSearch)
{
    // Names beyond ASCII in the names' encoding here: UTF-8, or the ANSI code page on Windows.
    const std::string e = tallywise::EncodedBytes(QString::fromUtf16(u"\u00e9.txt"));
    // Starts with the capital of the letter that e starts with, so one mask can test case beyond
    // ASCII.
    const std::string elan = tallywise::EncodedBytes(QString::fromUtf16(u"\u00c9LAN.doc"));
    // Each of these names as many times as the mask's patterns match it, in this order.
    const auto matched = [&](const QString& mask) {
        // Expected lists must keep this order. "x.txt" stands beside "[x].txt" to show that
        // brackets do not form a set, and the bytes of the last name are never valid in UTF-8.
        const std::string names[] = {"ab.txt", "alpha.txt", "Beta.TXT", "gamma.md", "readme",
                                     "x.txt",  "[x].txt",   e,          elan,       "\xff\xfe.bin"};
        // One mask object takes all the names in turn, so a count must not depend on the names
        // before it.
        tallywise::WildcardMask wildcards(mask);
        std::vector<std::string> result;
        // A count of 0 inserts nothing, so names without a match drop out.
        for (const std::string& name : names)
            result.insert(result.end(), wildcards.countMatches(name), name);
        return result;
    };
    struct Case {
        const char* name;
        QString mask;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"one pattern", "*.md", {"gamma.md"}},
        {"ASCII letters ignore case", "A*.TxT", {"ab.txt", "alpha.txt"}},
        {"patterns joined by ; with blanks", " *.MD ; b*.txt ", {"Beta.TXT", "gamma.md"}},
        {"a name matched by two patterns counts twice",
         "alpha.*;*A.txt",
         {"alpha.txt", "alpha.txt", "Beta.TXT"}},
        {"empty patterns match nothing", ";;*.md;", {"gamma.md"}},
        {"blank pattern matches nothing", " ; ", {}},
        {"empty mask matches nothing", "", {}},
        {"a trailing .* also matches a name without a dot", "r*.*", {"readme"}},
        {"an inner dot stays literal", "read.me*", {}},
        {"star matches an empty run", "readme*", {"readme"}},
        {"question mark is one character, not one byte", "??.txt", {"ab.txt"}},
        {"question mark takes a whole multibyte character", "?LAN.*", {elan}},
        {"non-ASCII letters ignore case", "\xc3\x89*", {e, elan}},
        {"bracket is literal", "[x]*", {"[x].txt"}},
        {"a byte outside UTF-8 is one character", "??.bin", {"\xff\xfe.bin"}},
        {"*.* matches every name",
         "*.*",
         {"ab.txt", "alpha.txt", "Beta.TXT", "gamma.md", "readme", "x.txt", "[x].txt", e, elan,
          "\xff\xfe.bin"}}};
    for (const Case& c : cases)
        EXPECT_EQ(matched(c.mask), c.expected) << c.name;

    // No pattern is left of these, so a listing need not read the folder at all.
    for (const char* mask : {"", " ; ", "sub/*.txt"})
        EXPECT_TRUE(tallywise::WildcardMask(mask).matchesNothing()) << mask;
}
