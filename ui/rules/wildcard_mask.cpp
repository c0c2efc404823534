#include "ui/rules/wildcard_mask.h"

#include "ui/rules/name_encoding.h"

#include <algorithm>
#include <iterator>

namespace tallywise {
namespace {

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

// Bytes that are not part of a valid UTF-8 sequence become units above the Unicode range,
// so that each still counts as one character and equals nothing but itself.
constexpr char32_t kRawByte = 0x110000;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at bytes[at] and its code point, or 0 when the
// byte there starts none.
std::size_t Utf8Sequence(std::string_view bytes, std::size_t at, char32_t& code)
{
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    const std::size_t left = bytes.size() - at;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF && left >= 2 && IsContinuation(byte(at + 1))) {
        code = (char32_t(lead & 0x1F) << 6) | (byte(at + 1) & 0x3F);
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF && left >= 3 && IsContinuation(byte(at + 1)) &&
        IsContinuation(byte(at + 2))) {
        const unsigned char second = byte(at + 1);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F))
            return 0;  // overlong form or surrogate
        code =
            (char32_t(lead & 0x0F) << 12) | (char32_t(second & 0x3F) << 6) | (byte(at + 2) & 0x3F);
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4 && left >= 4 && IsContinuation(byte(at + 1)) &&
        IsContinuation(byte(at + 2)) && IsContinuation(byte(at + 3))) {
        const unsigned char second = byte(at + 1);
        if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
            return 0;  // overlong form or beyond U+10FFFF
        code = (char32_t(lead & 0x07) << 18) | (char32_t(second & 0x3F) << 12) |
            (char32_t(byte(at + 2) & 0x3F) << 6) | (byte(at + 3) & 0x3F);
        return 4;
    }
    return 0;
}

// Fills units with the case-folded characters of bytes.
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
        if (p < pattern.size() && pattern[p] == Unit('*')) {
            afterStar = ++p;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == Unit('?') || pattern[p] == fold(name[n]))) {
            ++p;
            ++n;
        } else if (afterStar != kNoStar) {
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
    return WildcardMatch(pattern, name, fold) ||
        (endsInDotStar && WildcardMatch(pattern.substr(0, pattern.size() - 2), name, fold));
}

}  // namespace

QString NormaliseFilter(const QString& text)
{
    const QString trimmed = Trimmed(text);
    return trimmed.isEmpty() ? QStringLiteral("*.*") : trimmed;
}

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

std::uint32_t WildcardMask::countMatches(std::string_view name)
{
    return static_cast<std::uint32_t>(
        std::count_if(m_patterns.begin(), m_patterns.end(), [&](const WildcardPattern& pattern) {
            return pattern.matches(name, m_scratch);
        }));
}

}  // namespace tallywise
