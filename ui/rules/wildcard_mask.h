#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallywise {

// The text without its leading and trailing characters of code 32 or less; "*.*" when
// nothing remains.
QString NormaliseFilter(const QString& text);

// The mask's patterns, split at each ";" and each trimmed like NormaliseFilter but
// without the "*.*" default. Empty patterns are kept; a ";" at the very end adds none and
// an empty mask gives none.
QStringList SplitMask(const QString& mask);

// One pattern of a mask, as name bytes. "*" stands for any run of characters and "?" for
// one character (as FoldedCharacters reads them);
// letters match without regard to case and every other character stands for itself. As
// in the Windows file search, a pattern ending in ".*" also matches where the name simply
// ends, so "*.*" matches every name and "IMG.*" matches "IMG" too.
class WildcardPattern {
public:
    explicit WildcardPattern(std::string_view bytes);

    // True when name matches; scratch is reused between calls to spare an allocation per
    // name.
    bool matches(std::string_view name, std::u32string& scratch) const;

private:
    bool m_ascii;
    bool m_endsInDotStar;
    std::string m_asciiFolded;
    std::u32string m_folded;
};

// The patterns of a mask that can match a name: empty patterns and patterns holding "/"
// match nothing and are left out.
class WildcardMask {
public:
    explicit WildcardMask(const QString& mask);

    // True when no pattern is left, so that no name can match.
    bool matchesNothing() const { return m_patterns.empty(); }
    // How many of the patterns name matches.
    std::uint32_t countMatches(std::string_view name);

private:
    std::vector<WildcardPattern> m_patterns;
    std::u32string m_scratch;
};

}  // namespace tallywise
