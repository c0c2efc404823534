#pragma once

#include <functional>
#include <string>

namespace tallywise::test {

// Calls visit with the name of each entry of folder but "." and "..". Each system's
// TestDir source has its own.
void ForEachEntryName(const std::string& folder,
                      const std::function<void(const std::string&)>& visit);

}  // namespace tallywise::test
