#pragma once

#include "ui/rules/two_cores.h"

#include <algorithm>
#include <cstddef>

namespace tallywise {

// Sorts [first, last) by less: each half on its own core, then one merge.
template <typename Iterator, typename Less>
void SortOnTwoCores(Iterator first, Iterator last, Less less)
{
    const Iterator middle = first + (last - first) / 2;
    RunOnTwoCores(
        static_cast<std::size_t>(last - first), [&] { std::sort(first, middle, less); },
        [&] { std::sort(middle, last, less); });
    std::inplace_merge(first, middle, last, less);
}

}  // namespace tallywise
