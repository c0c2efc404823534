/*
 * Splits a mask at ";" into wildcard patterns and counts how many of them match a name, ignoring
 * case. WildcardMask encodes each piece to bytes, and WildcardPattern folds it once; matches then
 * folds only the name. countMatches lends its patterns the one m_scratch buffer, so two threads
 * must not share a mask.
 */
#include "ui/rules/wildcard_mask.h"

#include "ui/rules/ascii_text.h"
#include "ui/rules/folded_characters.h"
#include "ui/rules/name_encoding.h"

#include <algorithm>
#include <iterator>

namespace tallywise {
namespace {

// Control characters count as blank as well as the space; a no-break space (U+00A0) does not.
bool IsBlank(QChar c)
{
    return c.unicode() <= 32;
}

QString Trimmed(const QString& text)
{
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && IsBlank(text.at(first)))
        ++first;
    while (end > first && IsBlank(text.at(end - 1)))
        --end;
    return text.mid(first, end - first);
}

// Wildcard match with backtracking to the last "*" only, which is enough because a later
// "*" can absorb whatever an earlier one would have.
template <typename Unit, typename Fold>
bool WildcardMatch(std::basic_string_view<Unit> pattern, std::basic_string_view<Unit> name,
                   Fold fold)
{
    constexpr std::size_t kNoStar = std::size_t(-1);
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t afterStar = kNoStar;
    std::size_t starName = 0;
    while (n < name.size()) {
        // Tested before the literal comparison, so that a "*" in the name cannot use up the
        // pattern's star as an ordinary character.
        if (p < pattern.size() && pattern[p] == Unit('*')) {
            afterStar = ++p;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == Unit('?') || pattern[p] == fold(name[n]))) {
            ++p;
            ++n;
        } else if (afterStar != kNoStar) {
            // Lets the star take one more unit and tries again: "*ab" on "aab" fails at the second
            // "a", then matches with the star holding the first.
            p = afterStar;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == Unit('*'))
        ++p;
    return p == pattern.size();
}

template <typename Unit, typename Fold>
bool MatchesWithDotStar(std::basic_string_view<Unit> pattern, std::basic_string_view<Unit> name,
                        bool endsInDotStar, Fold fold)
{
    // A closing ".*" may also match nothing, so "*.*" finds "Makefile" through its shortened form
    // "*". endsInDotStar must mean at least two units, or the subtraction wraps.
    return WildcardMatch(pattern, name, fold) ||
        (endsInDotStar && WildcardMatch(pattern.substr(0, pattern.size() - 2), name, fold));
}

}  // namespace

QString NormaliseFilter(const QString& text)
{
    const QString trimmed = Trimmed(text);
    return trimmed.isEmpty() ? QStringLiteral("*.*") : trimmed;
}

// Empty pieces between separators stay in the list, but a closing ";" adds none: "a;;b" gives
// three patterns, "a;" one.
QStringList SplitMask(const QString& mask)
{
    QStringList patterns;
    qsizetype position = 0;
    while (position < mask.size()) {
        const qsizetype separator = mask.indexOf(QLatin1Char(';'), position);
        const qsizetype end = separator < 0 ? mask.size() : separator;
        patterns.append(Trimmed(mask.mid(position, end - position)));
        position = end + 1;
    }
    return patterns;
}

// Folded once, so that each name costs one pass. Names and patterns that are plain ASCII,
// the common case, are compared byte by byte.
WildcardPattern::WildcardPattern(std::string_view bytes)
    : m_ascii(IsAscii(bytes)), m_endsInDotStar(bytes.ends_with(".*"))
{
    if (m_ascii)
        std::transform(bytes.begin(), bytes.end(), std::back_inserter(m_asciiFolded), AsciiFolded);
    // Needed for an ASCII pattern too, since a name that is not ASCII is compared with this form.
    FoldedCharacters(bytes, m_folded);
}

bool WildcardPattern::matches(std::string_view name, std::u32string& scratch) const
{
    if (m_ascii && IsAscii(name))
        return MatchesWithDotStar(std::string_view(m_asciiFolded), name, m_endsInDotStar,
                                  AsciiFolded);
    FoldedCharacters(name, scratch);
    return MatchesWithDotStar(std::u32string_view(m_folded), std::u32string_view(scratch),
                              m_endsInDotStar, [](char32_t c) { return c; });
}

WildcardMask::WildcardMask(const QString& mask)
{
    for (const QString& pattern : SplitMask(mask)) {
        const std::string bytes = EncodedBytes(pattern);
        // An empty pattern finds nothing, and names never hold "/".
        if (bytes.empty() || bytes.find('/') != std::string::npos)
            continue;
        m_patterns.emplace_back(bytes);
    }
}

// Each matching pattern counts, repeats included: "*.txt;a*" gives 2 for "a.txt".
std::uint32_t WildcardMask::countMatches(std::string_view name)
{
    return static_cast<std::uint32_t>(
        std::count_if(m_patterns.begin(), m_patterns.end(), [&](const WildcardPattern& pattern) {
            return pattern.matches(name, m_scratch);
        }));
}

}  // namespace tallywise
