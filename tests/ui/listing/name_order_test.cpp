#include "ui/listing/name_order.h"

#include "ui/listing/collation_locale.h"
#include "ui/rules/name_encoding.h"

#include <gtest/gtest.h>

#include <QCollator>

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <string>
#include <vector>

namespace tallywise {
namespace {

// Under a named locale, Wine's sort keys put punctuation after letters and keep case apart,
// where its own comparison does neither; Windows makes both from one table.
bool SortKeysDisagreeWithComparison()
{
#ifdef _WIN32
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
#else
    return false;
#endif
}

// Names that collators tell apart, or do not, in ways that are easy to get wrong.
const std::vector<std::string> kHardNames = {
    // case and accents
    "a",
    "A",
    "b",
    "B",
    "z",
    "Z",
    "abc",
    "ABC",
    "Abc",
    "aBC",
    "\xc3\xa1" /* á */,
    "\xc3\x81" /* Á */,
    "\xc3\xa0" /* à */,
    "\xc3\xa4" /* ä */,
    "\xc3\x84" /* Ä */,
    "\xc3\xa5" /* å */,
    "\xc3\xb6" /* ö */,
    "\xc3\xb8" /* ø */,
    "\xc3\xbc" /* ü */,
    "u",
    "ue",
    "y",
    "e\xcc\x81" /* e and a combining acute */,
    "\xc3\xa9" /* é */,
    "\xc3\x89" /* É */,
    "cote",
    "cot\xc3\xa9",
    "c\xc3\xb4te",
    "c\xc3\xb4t\xc3\xa9",
    "\xce\xa9" /* Ω */,
    "\xcf\x89" /* ω */,
    "\xd1\x8f" /* я */,
    "\xd0\xaf" /* Я */,
    // ligatures and letters that expand
    "\xef\xac\x81le" /* ﬁle */,
    "file",
    "File",
    "\xc5\x93uvre" /* œuvre */,
    "oeuvre",
    "\xc3\xa6" /* æ */,
    "\xc3\x86" /* Æ */,
    "ae",
    "\xc3\x9f" /* ß */,
    "ss",
    "SS",
    "\xe1\xba\x9e" /* ẞ */,
    // digits
    "1",
    "01",
    "001",
    "2",
    "10",
    "file1",
    "file2",
    "file10",
    "\xef\xbc\x91" /* fullwidth 1 */,
    "\xd9\xa3" /* Arabic-Indic 3 */,
    "IMG_0000001.jpg",
    "IMG_0000010.jpg",
    // punctuation and spaces
    "-a",
    "_a",
    ".a",
    "a-b",
    "a_b",
    "a b",
    "a.b",
    "a,b",
    "(a)",
    "[a]",
    "!",
    "~",
    "#1",
    " ",
    "  a",
    "a ",
    "a\tb",
    "a\nb",
    // bytes that are not UTF-8, and controls
    "\xff",
    "\xfe\xff",
    "a\xff",
    "\xc3",
    "\xc3(",
    "\xed\xa0\x80",
    "\xf8\x88\x80\x80\x80",
    "\x01",
    "\x7f",
    "\xef\xbf\xbd" /* U+FFFD itself */,
    // names made only of characters a collator ignores
    "\xe2\x80\x8b" /* zero-width space */,
    "\xc2\xad" /* soft hyphen */,
    "\xef\xbb\xbf" /* byte order mark */,
    "\xe2\x80\x8b\xe2\x80\x8b",
    // other scripts and beyond the first plane
    "\xe6\x97\xa5\xe6\x9c\xac" /* 日本 */,
    "\xe4\xb8\xad\xe6\x96\x87" /* 中文 */,
    "\xf0\x9f\x98\x80" /* 😀 */,
    "\xf0\x9d\x90\x80" /* mathematical bold A */,
    // very long names
    std::string(255, 'a'),
    std::string(254, 'a') + "b",
    std::string(254, 'A') + "b",
    [] {
        std::string accents;
        for (int i = 0; i < 120; ++i)
            accents += "\xc3\xa9";
        return accents;
    }(),
};

// The order QCollator::compare gives, case ignored, under the same locale, with names it
// finds equal by their bytes. Only for an empty text does it go by Qt's sort keys: compare
// puts an empty text first, while the sort keys, which the listing has always followed, give
// it the key of any text of characters the collator ignores. A name shows as empty text
// when it is a byte order mark alone, which decoding drops.
std::vector<std::string> OracleOrder(std::vector<std::string> names)
{
    QCollator collator(CollationLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        const QString textA = DecodedText(a);
        const QString textB = DecodedText(b);
        const int collated = textA.isEmpty() || textB.isEmpty()
            ? collator.sortKey(textA).compare(collator.sortKey(textB))
            : collator.compare(textA, textB);
        return collated != 0 ? collated < 0 : a < b;
    });
    return names;
}

std::vector<std::string> CollatedNames(const std::vector<std::string>& names)
{
    NameTable table;
    for (const std::string& name : names)
        table.add(name, 1);
    std::vector<std::string> ordered;
    for (const std::uint32_t i : CollatedOrder(table))
        ordered.emplace_back(table.name(i));
    return ordered;
}

TEST(CollatedOrder, HardNamesComeInTheCollatorsOwnOrder)
{
    if (SortKeysDisagreeWithComparison() && CollationLocale().language() != QLocale::C)
        GTEST_SKIP() << "under Wine the collator's sort keys and comparison disagree";
    std::vector<std::string> names = kHardNames;
    std::reverse(names.begin(), names.end());
    EXPECT_EQ(CollatedNames(names), OracleOrder(names))
        << "locale " << CollationLocale().name().toStdString();
}

// Enough names to sort on both cores: the hard names as prefixes of numbered names in
// both cases, so equal-looking names meet across the two halves.
TEST(CollatedOrder, ManyNamesSortedOnTwoCoresComeInTheCollatorsOwnOrder)
{
    if (SortKeysDisagreeWithComparison() && CollationLocale().language() != QLocale::C)
        GTEST_SKIP() << "under Wine the collator's sort keys and comparison disagree";
    std::vector<std::string> names;
    for (std::size_t i = 0; names.size() < 30000; ++i) {
        const std::string& hard = kHardNames[i % kHardNames.size()];
        const std::string number = std::to_string(i / kHardNames.size() % 97);
        names.push_back(hard + (i % 3 == 0 ? "X" : "x") + number);
    }
    EXPECT_EQ(CollatedNames(names), OracleOrder(names))
        << "locale " << CollationLocale().name().toStdString();
}

}  // namespace
}  // namespace tallywise
