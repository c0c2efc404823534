#include "ui/rules/folder_reads.h"

#include "platform/folder_listing.h"
#include "platform/volumes.h"
#include "ui/rules/name_encoding.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <string_view>
#include <thread>
#include <utility>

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

// The folder without its trailing "/"; the root thus becomes "", so that base + "/" +
// name is right for it too.
std::string WithoutTrailingSlashes(const std::string& folder)
{
    const std::size_t end = folder.find_last_not_of('/');
    return end == std::string::npos ? std::string() : folder.substr(0, end + 1);
}

// What to open for a folder whose base is base: the root stays "/".
std::string FolderToOpen(const std::string& folder, const std::string& base)
{
    return base.empty() && !folder.empty() ? std::string("/") : base;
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

bool IsAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiFolded(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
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

// One pattern of a mask, folded once so that each name costs one pass. Names and patterns
// that are plain ASCII, the common case, are compared byte by byte. As in the Windows file
// search, a pattern ending in ".*" also matches where the name simply ends, so "*.*"
// lists every file and "IMG.*" finds "IMG" too.
class WildcardPattern {
public:
    explicit WildcardPattern(std::string_view bytes)
        : m_ascii(IsAscii(bytes)), m_endsInDotStar(bytes.ends_with(".*"))
    {
        if (m_ascii)
            std::transform(bytes.begin(), bytes.end(), std::back_inserter(m_asciiFolded),
                           AsciiFolded);
        FoldedCharacters(bytes, m_folded);
    }

    // scratch is reused between calls to spare an allocation per name.
    bool Matches(std::string_view name, std::u32string& scratch) const
    {
        if (m_ascii && IsAscii(name))
            return MatchesUnits(std::string_view(m_asciiFolded), name, AsciiFolded);
        FoldedCharacters(name, scratch);
        return MatchesUnits(std::u32string_view(m_folded), std::u32string_view(scratch),
                            [](char32_t c) { return c; });
    }

private:
    template <typename Unit, typename Fold>
    bool MatchesUnits(std::basic_string_view<Unit> pattern, std::basic_string_view<Unit> name,
                      Fold fold) const
    {
        return WildcardMatch(pattern, name, fold) ||
            (m_endsInDotStar && WildcardMatch(pattern.substr(0, pattern.size() - 2), name, fold));
    }

    bool m_ascii;
    bool m_endsInDotStar;
    std::string m_asciiFolded;
    std::u32string m_folded;
};

std::vector<WildcardPattern> PatternsOf(const QString& mask)
{
    std::vector<WildcardPattern> patterns;
    for (const QString& pattern : SplitMask(mask)) {
        const std::string bytes = EncodedBytes(pattern);
        // An empty pattern finds nothing, and names never hold "/".
        if (bytes.empty() || bytes.find('/') != std::string::npos)
            continue;
        patterns.emplace_back(bytes);
    }
    return patterns;
}

// The names kept from one folder read, in one block of bytes: a million names cost one
// allocation instead of a million.
class NameTable {
public:
    void Add(std::string_view name, std::uint32_t copies)
    {
        m_spans.push_back({m_bytes.size(), static_cast<std::uint32_t>(name.size()), copies});
        m_bytes.append(name);
        m_totalCopies += copies;
    }
    std::size_t Size() const { return m_spans.size(); }
    std::size_t TotalCopies() const { return m_totalCopies; }
    std::string_view Name(std::size_t i) const
    {
        return std::string_view(m_bytes).substr(m_spans[i].Begin, m_spans[i].Length);
    }
    std::uint32_t Copies(std::size_t i) const { return m_spans[i].Copies; }
    QString ShownText(std::size_t i) const { return DecodedText(Name(i)); }

private:
    struct Span {
        std::size_t Begin;
        std::uint32_t Length;
        std::uint32_t Copies;
    };
    std::string m_bytes;
    std::vector<Span> m_spans;
    std::size_t m_totalCopies = 0;
};

// Runs both halves of a job of size items, the first on a second thread when the job is
// big enough to be worth one: big folders list in about half the time on two cores.
template <typename FirstHalf, typename SecondHalf>
void RunOnTwoCores(std::size_t size, FirstHalf firstHalf, SecondHalf secondHalf)
{
    constexpr std::size_t kWorthAThread = 20000;
    if (size < kWorthAThread) {
        firstHalf();
        secondHalf();
        return;
    }
    std::thread other(firstHalf);
    secondHalf();
    other.join();
}

template <typename Iterator, typename Less>
void SortOnTwoCores(Iterator first, Iterator last, Less less)
{
    const Iterator middle = first + (last - first) / 2;
    RunOnTwoCores(
        static_cast<std::size_t>(last - first), [&] { std::sort(first, middle, less); },
        [&] { std::sort(middle, last, less); });
    std::inplace_merge(first, middle, last, less);
}

// The table's indices sorted by compareNames (a negative, zero or positive result), then
// by name bytes so that names the collator finds equal ("a" and "A") still come in one
// fixed order.
template <typename CompareNames>
std::vector<std::uint32_t> SortedIndices(const NameTable& names, CompareNames compareNames)
{
    std::vector<std::uint32_t> order(names.Size());
    std::iota(order.begin(), order.end(), 0u);
    SortOnTwoCores(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int collated = compareNames(a, b);
        return collated != 0 ? collated < 0 : names.Name(a) < names.Name(b);
    });
    return order;
}

// Keys for the C locale. Qt's collator there compares the texts folded one character at a
// time (simple case folding, as QString::toCaseFolded does) unit by unit in UTF-16. Written
// as bytes that memcmp orders the same way (one byte a unit while every name is ASCII,
// else two, high byte first), they sort at the speed of plain byte strings.
std::vector<std::uint32_t> FoldedOrder(const NameTable& names)
{
    bool allAscii = true;
    for (std::size_t i = 0; i < names.Size() && allAscii; ++i)
        allAscii = IsAscii(names.Name(i));

    std::string keys;
    std::vector<std::size_t> starts;
    starts.reserve(names.Size() + 1);
    for (std::size_t i = 0; i < names.Size(); ++i) {
        starts.push_back(keys.size());
        if (allAscii) {
            const std::string_view name = names.Name(i);
            std::transform(name.begin(), name.end(), std::back_inserter(keys), AsciiFolded);
            continue;
        }
        for (const QChar unit : names.ShownText(i).toCaseFolded()) {
            keys.push_back(static_cast<char>(unit.unicode() >> 8));
            keys.push_back(static_cast<char>(unit.unicode() & 0xFF));
        }
    }
    starts.push_back(keys.size());

    struct Keyed {
        std::string_view key;
        std::uint32_t index;
    };
    std::vector<Keyed> keyed(names.Size());
    for (std::uint32_t i = 0; i < keyed.size(); ++i)
        keyed[i] = {std::string_view(keys).substr(starts[i], starts[i + 1] - starts[i]), i};
    SortOnTwoCores(keyed.begin(), keyed.end(), [&names](const Keyed& a, const Keyed& b) {
        const int folded = a.key.compare(b.key);
        return folded != 0 ? folded < 0 : names.Name(a.index) < names.Name(b.index);
    });
    std::vector<std::uint32_t> order(keyed.size());
    std::transform(keyed.begin(), keyed.end(), order.begin(),
                   [](const Keyed& k) { return k.index; });
    return order;
}

// The order of the names under the user's locale, case ignored. A sort key made once per
// name is far cheaper than a collator comparison per pair; the keys are dropped on return.
std::vector<std::uint32_t> CollatedOrder(const NameTable& names)
{
    QCollator collator(QLocale::system());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // For the C locale Qt's sort keys keep the case, so they cannot serve.
    if (collator.locale().language() == QLocale::C)
        return FoldedOrder(names);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(names.Size());
    for (std::size_t i = 0; i < names.Size(); ++i)
        keys.push_back(collator.sortKey(names.ShownText(i)));
    return SortedIndices(
        names, [&keys](std::uint32_t a, std::uint32_t b) { return keys[a].compare(keys[b]); });
}

bool IsLeadingPath(std::string_view prefix, std::string_view path)
{
    if (prefix.empty() || !path.starts_with(prefix))
        return false;
    return path.size() == prefix.size() || prefix.back() == '/' || path[prefix.size()] == '/';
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

std::optional<QString> RootForDrive(QChar c)
{
    const char16_t code = c.unicode();
    if (code > 0xFF || static_cast<std::uint8_t>(code - 65) >= 64)
        return std::nullopt;
    return QString(c) + QStringLiteral(":\\");
}

std::vector<FileEntry> ReadFolderFiles(const std::string& folder, const QString& mask)
{
    if (folder.empty())
        return {};
    const std::string base = WithoutTrailingSlashes(folder);
    const std::string path = FolderToOpen(folder, base);
    const std::vector<WildcardPattern> patterns = PatternsOf(mask);
    if (patterns.empty()) {
        CheckFolder(path);
        return {};
    }

    NameTable names;
    std::u32string scratch;
    ForEachVisibleEntry(path, [&](std::string_view name, EntryKind kind) {
        if (kind == EntryKind::Folder)
            return;
        const auto copies = static_cast<std::uint32_t>(
            std::count_if(patterns.begin(), patterns.end(), [&](const WildcardPattern& pattern) {
                return pattern.Matches(name, scratch);
            }));
        if (copies > 0)
            names.Add(name, copies);
    });

    const std::vector<std::uint32_t> order = CollatedOrder(names);
    std::vector<FileEntry> entries(names.TotalCopies());
    // Fills the entries of order[from, to) from slot on; a name matched by k patterns
    // takes k slots side by side.
    const auto fill = [&](std::size_t from, std::size_t to, std::size_t slot) {
        for (std::size_t at = from; at < to; ++at) {
            const std::string_view name = names.Name(order[at]);
            for (std::uint32_t copy = 0; copy < names.Copies(order[at]); ++copy, ++slot) {
                FileEntry& entry = entries[slot];
                entry.ShownName.assign(name);
                entry.FullPath.reserve(base.size() + 1 + name.size());
                entry.FullPath.append(base).append(1, '/').append(name);
            }
        }
    };
    const std::size_t half = order.size() / 2;
    std::size_t secondSlot = 0;
    for (std::size_t at = 0; at < half; ++at)
        secondSlot += names.Copies(order[at]);
    RunOnTwoCores(
        order.size(), [&] { fill(0, half, 0); }, [&] { fill(half, order.size(), secondSlot); });
    return entries;
}

std::vector<FolderNode> ReadSubfolders(const std::string& folder)
{
    const std::string base = WithoutTrailingSlashes(folder);
    NameTable names;
    ForEachVisibleEntry(FolderToOpen(folder, base),
                        [&names](std::string_view name, EntryKind kind) {
                            if (kind == EntryKind::Folder)
                                names.Add(name, 1);
                        });
    std::vector<FolderNode> nodes;
    nodes.reserve(names.Size());
    for (const std::uint32_t i : CollatedOrder(names)) {
        std::string name(names.Name(i));
        std::string fullPath = base + '/' + name;
        const bool mayHaveSubfolders = HasSubfolder(fullPath);
        nodes.push_back({std::move(name), std::move(fullPath), mayHaveSubfolders});
    }
    return nodes;
}

std::vector<DriveEntry> ReadDriveEntries()
{
    std::vector<DriveEntry> entries{{QStringLiteral("File System"), "/"}};
    if (std::string home = HomeFolder(); !home.empty())
        entries.push_back({QStringLiteral("Home"), std::move(home)});
    for (Volume& volume : MountedVolumes())
        entries.push_back({DecodedText(volume.Label), std::move(volume.MountPath)});
    return entries;
}

std::optional<std::size_t> StartDriveIndex(const std::vector<DriveEntry>& entries,
                                           const std::string& workingFolder)
{
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& path = entries[i].FullPath;
        if (IsLeadingPath(path, workingFolder) &&
            (!best || path.size() > entries[*best].FullPath.size()))
            best = i;
    }
    return best;
}

}  // namespace tallywise
