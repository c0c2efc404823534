#include "ui/listing/name_order.h"

#include "ui/listing/collation_locale.h"
#include "ui/listing/tailored_order.h"
#include "ui/listing/two_cores.h"
#include "ui/rules/ascii_text.h"

#include <algorithm>
#include <iterator>

namespace tallywise {
namespace {

// Keys for the C locale. Qt's collator there compares the texts folded one character at a
// time (simple case folding, as QString::toCaseFolded does) unit by unit in UTF-16. Written
// as bytes that memcmp orders the same way (one byte a unit while every name is ASCII,
// else two, high byte first), they sort at the speed of plain byte strings.
std::vector<std::uint32_t> FoldedOrder(const NameTable& names)
{
    bool allAscii = true;
    for (std::size_t i = 0; i < names.size() && allAscii; ++i)
        allAscii = IsAscii(names.name(i));

    std::string keys;
    std::vector<std::size_t> starts;
    starts.reserve(names.size() + 1);
    for (std::size_t i = 0; i < names.size(); ++i) {
        starts.push_back(keys.size());
        if (allAscii) {
            const std::string_view name = names.name(i);
            std::transform(name.begin(), name.end(), std::back_inserter(keys), AsciiFolded);
            continue;
        }
        for (const QChar unit : names.shownText(i).toCaseFolded()) {
            keys.push_back(static_cast<char>(unit.unicode() >> 8));
            keys.push_back(static_cast<char>(unit.unicode() & 0xFF));
        }
    }
    starts.push_back(keys.size());

    struct Keyed {
        std::string_view key;
        std::uint32_t index;
    };
    std::vector<Keyed> keyed(names.size());
    for (std::uint32_t i = 0; i < keyed.size(); ++i)
        keyed[i] = {std::string_view(keys).substr(starts[i], starts[i + 1] - starts[i]), i};
    SortOnTwoCores(keyed.begin(), keyed.end(), [&names](const Keyed& a, const Keyed& b) {
        const int folded = a.key.compare(b.key);
        return folded != 0 ? folded < 0 : names.name(a.index) < names.name(b.index);
    });
    std::vector<std::uint32_t> order(keyed.size());
    std::transform(keyed.begin(), keyed.end(), order.begin(),
                   [](const Keyed& k) { return k.index; });
    return order;
}

}  // namespace

// The order of the names under the user's collation setting, case ignored.
std::vector<std::uint32_t> CollatedOrder(const NameTable& names)
{
    const QLocale locale = CollationLocale();
    // For the C locale Qt's sort keys keep the case, so they cannot serve.
    if (locale.language() == QLocale::C)
        return FoldedOrder(names);
    return TailoredOrder(names, locale);
}

}  // namespace tallywise
