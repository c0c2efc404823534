#pragma once

#include "platform/rename_strategies.h"

#include <gtest/gtest.h>

#include <string>

namespace tallywise::test {

// Suites whose tests run once on each way RenameOnDisk renames derive from this and are
// instantiated with INSTANTIATE_TEST_SUITE_P(RenameOnDisk, Suite, AllStrategies(),
// StrategyName).
using StrategyTest = testing::TestWithParam<RenameStrategy>;

inline auto AllStrategies()
{
    return testing::Values(RenameStrategy::NoReplaceFlag, RenameStrategy::LinkThenUnlink,
                           RenameStrategy::ReserveThenRename);
}

inline std::string StrategyName(const testing::TestParamInfo<RenameStrategy>& info)
{
    switch (info.param) {
    case RenameStrategy::NoReplaceFlag:
        return "NoReplaceFlag";
    case RenameStrategy::LinkThenUnlink:
        return "LinkThenUnlink";
    case RenameStrategy::ReserveThenRename:
        return "ReserveThenRename";
    }
    return "Unknown";
}

}  // namespace tallywise::test
