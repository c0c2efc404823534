#include "ui/listing/two_cores.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <thread>

namespace tallywise {
namespace {

constexpr std::size_t kBig = 1000000;  // big enough for a second thread

TEST(RunOnTwoCores, RunsBothHalvesTheFirstOnAnotherThreadWhenBig)
{
    std::thread::id first;
    std::thread::id second;
    RunOnTwoCores(
        kBig, [&] { first = std::this_thread::get_id(); },
        [&] { second = std::this_thread::get_id(); });
    EXPECT_NE(first, std::this_thread::get_id());
    EXPECT_EQ(second, std::this_thread::get_id());

    RunOnTwoCores(
        10, [&] { first = std::this_thread::get_id(); }, [] {});
    EXPECT_EQ(first, std::this_thread::get_id());
}

TEST(RunOnTwoCores, WhatEitherHalfThrowsReachesTheCaller)
{
    bool secondRan = false;
    EXPECT_THROW(RunOnTwoCores(
                     kBig, [] { throw std::bad_alloc(); }, [&] { secondRan = true; }),
                 std::bad_alloc);
    EXPECT_TRUE(secondRan);

    bool firstRan = false;
    EXPECT_THROW(RunOnTwoCores(
                     kBig, [&] { firstRan = true; }, [] { throw std::runtime_error("second"); }),
                 std::runtime_error);
    EXPECT_TRUE(firstRan);

    try {
        RunOnTwoCores(
            kBig, [] { throw std::runtime_error("first"); },
            [] { throw std::runtime_error("second"); });
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "second");
    }
}

}  // namespace
}  // namespace tallywise
