#include "ui/listing/tailored_order.h"

#include "ui/listing/two_cores.h"
#include "ui/rules/ascii_text.h"

#include <QByteArray>
#include <QString>

#include <unicode/ucol.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallywise {
namespace {

// An ICU collator set up as Qt's ICU collator sets up its own for Qt::CaseInsensitive, so
// that its sort keys order as QCollator::compare does. Each thread opens its own.
class CaseInsensitiveCollator {
public:
    explicit CaseInsensitiveCollator(const QByteArray& localeName)
    {
        UErrorCode status = U_ZERO_ERROR;
        m_collator = ucol_open(localeName.constData(), &status);
        if (U_FAILURE(status)) {
            m_collator = nullptr;
            return;
        }
        // Qt goes on without an attribute ICU refuses; so does this.
        const std::pair<UColAttribute, UColAttributeValue> attributes[] = {
            {UCOL_NORMALIZATION_MODE, UCOL_ON},
            {UCOL_STRENGTH, UCOL_SECONDARY},
            {UCOL_NUMERIC_COLLATION, UCOL_OFF},
            {UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE}};
        for (const auto& [attribute, value] : attributes) {
            status = U_ZERO_ERROR;
            ucol_setAttribute(m_collator, attribute, value, &status);
        }
    }
    ~CaseInsensitiveCollator()
    {
        if (m_collator)
            ucol_close(m_collator);
    }
    CaseInsensitiveCollator(const CaseInsensitiveCollator&) = delete;
    CaseInsensitiveCollator& operator=(const CaseInsensitiveCollator&) = delete;

    // Appends the sort key of text, its closing zero included, to keys. A collator ICU
    // could not open gives every text the same empty key, as Qt's does.
    void appendKey(const char16_t* text, std::size_t length, std::string& keys) const
    {
        if (!m_collator)
            return;
        const std::size_t at = keys.size();
        const auto room = static_cast<std::int32_t>(16 + 3 * length);
        keys.resize(at + room);
        std::int32_t size = ucol_getSortKey(m_collator, text, static_cast<std::int32_t>(length),
                                            keyBytes(keys, at), room);
        if (size > room) {
            keys.resize(at + size);
            size = ucol_getSortKey(m_collator, text, static_cast<std::int32_t>(length),
                                   keyBytes(keys, at), size);
        }
        keys.resize(at + size);
    }

private:
    static std::uint8_t* keyBytes(std::string& keys, std::size_t at)
    {
        return reinterpret_cast<std::uint8_t*>(keys.data() + at);
    }

    UCollator* m_collator = nullptr;
};

// One name with its sort key and eight of the key's bytes read as one big-endian number:
// sorting by such numbers, eight bytes at a time, compares the keys as bytes without a call
// to memcmp for each pair.
struct KeyedName {
    std::uint64_t digit;
    const unsigned char* key;
    std::uint32_t length;
    std::uint32_t index;
};

// The eight key bytes from depth on, zeros past the key's end.
std::uint64_t DigitAt(const KeyedName& keyed, std::size_t depth)
{
    std::uint64_t digit = 0;
    for (std::size_t i = depth; i < depth + 8; ++i)
        digit = digit << 8 | (i < keyed.length ? keyed.key[i] : 0u);
    return digit;
}

// Keys compare as bytes; names whose keys are equal compare by their own bytes.
class KeyedLess {
public:
    explicit KeyedLess(const NameTable& names) : m_names(names) { }
    bool operator()(const KeyedName& a, const KeyedName& b) const
    {
        const int keyed = std::memcmp(a.key, b.key, std::min(a.length, b.length));
        if (keyed != 0)
            return keyed < 0;
        return a.length != b.length ? a.length < b.length
                                    : m_names.name(a.index) < m_names.name(b.index);
    }

private:
    const NameTable& m_names;
};

// Sorts [first, last), whose keys share their first depth bytes, as KeyedLess does: by the
// next eight key bytes, then each run that shares those too by the bytes after them.
void SortFrom(KeyedName* first, KeyedName* last, std::size_t depth, const KeyedLess& less)
{
    for (KeyedName* keyed = first; keyed != last; ++keyed)
        keyed->digit = DigitAt(*keyed, depth);
    std::sort(first, last,
              [](const KeyedName& a, const KeyedName& b) { return a.digit < b.digit; });
    for (KeyedName* run = first; run != last;) {
        KeyedName* const end = std::find_if(
            run + 1, last, [run](const KeyedName& k) { return k.digit != run->digit; });
        const bool keysEnded =
            std::all_of(run, end, [depth](const KeyedName& k) { return k.length <= depth + 8; });
        if (keysEnded)
            std::sort(run, end, less);
        else
            SortFrom(run, end, depth + 8, less);
        run = end;
    }
}

// Makes the sort keys of names [from, to) into keys, fills keyed[from, to) and sorts it.
void KeyAndSort(const NameTable& names, const QByteArray& localeName, std::size_t from,
                std::size_t to, std::string& keys, std::vector<KeyedName>& keyed)
{
    const CaseInsensitiveCollator collator(localeName);
    std::vector<std::size_t> starts(to - from);
    std::u16string units;
    for (std::size_t i = from; i < to; ++i) {
        starts[i - from] = keys.size();
        const std::string_view name = names.name(i);
        if (IsAscii(name)) {
            units.assign(name.begin(), name.end());
            collator.appendKey(units.data(), units.size(), keys);
        } else {
            const QString text = names.shownText(i);
            collator.appendKey(reinterpret_cast<const char16_t*>(text.utf16()),
                               static_cast<std::size_t>(text.size()), keys);
        }
    }
    for (std::size_t i = from; i < to; ++i) {
        const std::size_t start = starts[i - from];
        const std::size_t end = i + 1 < to ? starts[i + 1 - from] : keys.size();
        const auto* key = reinterpret_cast<const unsigned char*>(keys.data() + start);
        const auto length = static_cast<std::uint32_t>(end - start);
        keyed[i] = {0, key, length, static_cast<std::uint32_t>(i)};
    }
    SortFrom(keyed.data() + from, keyed.data() + to, 0, KeyedLess(names));
}

}  // namespace

// Each name's key is made once, all of a half's keys in one buffer, and keys are compared
// as bytes: the same order as comparing QCollatorSortKeys, which hold the same ICU keys, at
// a fraction of the cost. The keys are dropped on return.
std::vector<std::uint32_t> TailoredOrder(const NameTable& names, const QLocale& locale)
{
    // Qt opens its ICU collator by the locale's BCP 47 name with "_" between the parts.
    const QByteArray localeName =
        locale.bcp47Name().replace(QLatin1Char('-'), QLatin1Char('_')).toLatin1();
    std::vector<KeyedName> keyed(names.size());
    std::string firstKeys;
    std::string secondKeys;
    const std::size_t half = names.size() / 2;
    RunOnTwoCores(
        names.size(), [&] { KeyAndSort(names, localeName, 0, half, firstKeys, keyed); },
        [&] { KeyAndSort(names, localeName, half, names.size(), secondKeys, keyed); });
    std::inplace_merge(keyed.begin(), keyed.begin() + half, keyed.end(), KeyedLess(names));

    std::vector<std::uint32_t> order(keyed.size());
    std::transform(keyed.begin(), keyed.end(), order.begin(),
                   [](const KeyedName& k) { return k.index; });
    return order;
}

}  // namespace tallywise
