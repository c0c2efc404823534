// The filter rules and the wildcard matcher on any bytes. The first byte gives the length
// of a pattern; the pattern's bytes, read as UTF-8 text, are also the filter text and the
// mask; the bytes after it are a name, handed over in the fuzzer's own buffer so that a
// read past its end is caught. Each answer is checked against one worked out here
// another way: Qt's split, a decoder written apart and a plain table of matches.

#include "ui/rules/name_encoding.h"
#include "ui/rules/wildcard_mask.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tallywise;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

bool IsBlank(QChar c)
{
    return c.unicode() <= 32;
}

QString WithoutBlankEnds(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size() - 1;
    while (first <= last && IsBlank(text[first]))
        ++first;
    while (last >= first && IsBlank(text[last]))
        --last;
    return text.mid(first, last - first + 1);
}

// The characters of bytes, case-folded: each valid UTF-8 sequence one character, each
// other byte a unit of its own above the Unicode range.
std::u32string Characters(std::string_view bytes)
{
    static const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    std::u32string units;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        const int more = lead < 0x80       ? 0
            : lead >= 0xC2 && lead <= 0xDF ? 1
            : lead >= 0xE0 && lead <= 0xEF ? 2
            : lead >= 0xF0 && lead <= 0xF4 ? 3
                                           : -1;
        bool valid = more >= 0 && at + static_cast<std::size_t>(more) < bytes.size();
        char32_t code = more > 0 ? lead & (0x3F >> more) : lead;
        for (int k = 1; valid && k <= more; ++k) {
            const auto next = static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        valid = valid && code >= smallest[more < 0 ? 0 : more] && code <= 0x10FFFF &&
            !(code >= 0xD800 && code <= 0xDFFF);
        if (valid) {
            units.push_back(QChar::toCaseFolded(code));
            at += static_cast<std::size_t>(more) + 1;
        } else {
            units.push_back(0x110000 + lead);
            ++at;
        }
    }
    return units;
}

// "*" any run of characters, "?" one character, anything else itself: a full table of
// which pattern prefix matches which name prefix.
bool TableMatch(const std::u32string& pattern, const std::u32string& name)
{
    std::vector<std::vector<bool>> match(pattern.size() + 1,
                                         std::vector<bool>(name.size() + 1, false));
    match[0][0] = true;
    for (std::size_t p = 1; p <= pattern.size(); ++p) {
        for (std::size_t n = 0; n <= name.size(); ++n) {
            const char32_t unit = pattern[p - 1];
            if (unit == U'*')
                match[p][n] = match[p - 1][n] || (n > 0 && match[p][n - 1]);
            else if (n > 0)
                match[p][n] = match[p - 1][n - 1] && (unit == U'?' || unit == name[n - 1]);
        }
    }
    return match[pattern.size()][name.size()];
}

bool Matches(std::string_view pattern, std::string_view name)
{
    const std::u32string folded = Characters(name);
    if (TableMatch(Characters(pattern), folded))
        return true;
    return pattern.ends_with(".*") &&
        TableMatch(Characters(pattern.substr(0, pattern.size() - 2)), folded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 1024)
        return 0;
    const std::size_t patternSize = std::min<std::size_t>(data[0], size - 1);
    const std::string_view pattern(reinterpret_cast<const char*>(data) + 1, patternSize);
    const std::string_view name(reinterpret_cast<const char*>(data) + 1 + patternSize,
                                size - 1 - patternSize);
    const QString text = QString::fromUtf8(pattern.data(), static_cast<qsizetype>(pattern.size()));

    const QString filter = NormaliseFilter(text);
    const QString trimmed = WithoutBlankEnds(text);
    Require(filter == (trimmed.isEmpty() ? QStringLiteral("*.*") : trimmed));

    QStringList expectedPatterns;
    if (!text.isEmpty()) {
        expectedPatterns = text.split(QLatin1Char(';'));
        if (text.endsWith(QLatin1Char(';')))
            expectedPatterns.removeLast();
        for (QString& piece : expectedPatterns)
            piece = WithoutBlankEnds(piece);
    }
    const QStringList patterns = SplitMask(text);
    Require(patterns == expectedPatterns);

    std::u32string scratch;
    Require(WildcardPattern(pattern).matches(name, scratch) == Matches(pattern, name));

    // The mask keeps the patterns that can match a name and counts those that do.
    std::size_t usable = 0;
    std::uint32_t expectedCount = 0;
    for (const QString& piece : patterns) {
        const std::string bytes = EncodedBytes(piece);
        if (bytes.empty() || bytes.find('/') != std::string::npos)
            continue;
        ++usable;
        expectedCount += Matches(bytes, name) ? 1 : 0;
    }
    WildcardMask mask(text);
    Require(mask.matchesNothing() == (usable == 0));
    Require(mask.countMatches(name) == expectedCount);
    return 0;
}
