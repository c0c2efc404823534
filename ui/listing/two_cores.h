#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>

namespace tallywise {

// Runs both halves of a job of size items, the first on a second thread when the job is
// big enough to be worth one: big folders list in about half the time on two cores.
// Whatever either half throws reaches the caller once both have ended (the second half's
// first, as on one thread); nothing escapes the second thread.
template <typename FirstHalf, typename SecondHalf>
void RunOnTwoCores(std::size_t size, FirstHalf firstHalf, SecondHalf secondHalf)
{
    constexpr std::size_t kWorthAThread = 20000;
    if (size < kWorthAThread) {
        firstHalf();
        secondHalf();
        return;
    }
    std::exception_ptr firstFailure;
    std::thread other([&] {
        try {
            firstHalf();
        } catch (...) {
            firstFailure = std::current_exception();
        }
    });
    try {
        secondHalf();
    } catch (...) {
        other.join();
        throw;
    }
    other.join();
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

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
