#include "ui/listing/tailored_order.h"

#include "ui/listing/two_cores.h"

#include <QCollator>
#include <QCollatorSortKey>

#include <numeric>

namespace tallywise {

// A sort key made once per name is far cheaper than a collator comparison per pair; the
// keys are dropped on return.
std::vector<std::uint32_t> TailoredOrder(const NameTable& names, const QLocale& locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        keys.push_back(collator.sortKey(names.shownText(i)));

    std::vector<std::uint32_t> order(names.size());
    std::iota(order.begin(), order.end(), 0u);
    SortOnTwoCores(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int collated = keys[a].compare(keys[b]);
        return collated != 0 ? collated < 0 : names.name(a) < names.name(b);
    });
    return order;
}

}  // namespace tallywise
