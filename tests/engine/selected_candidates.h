#pragma once

#include "engine/rename_engine.h"
#include "tests/test_dir.h"

#include <string>
#include <vector>

namespace tallywise {

// Every file of dir named, as a selected candidate, in the order given.
inline std::vector<CandidateFile> Selected(const test::TestDir& dir,
                                           const std::vector<std::string>& names)
{
    std::vector<CandidateFile> candidates;
    for (const std::string& name : names)
        candidates.push_back({dir / name, true});
    return candidates;
}

}  // namespace tallywise
