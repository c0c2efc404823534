/*
 * Takes the expected words from strerror, so they follow the running system.
 */
#include "tests/system_words.h"

#include <cerrno>
#include <cstring>

namespace tallywise::test {

std::string MissingFolderWords()
{
    return std::strerror(ENOENT);
}

std::string NameTakenWords()
{
    return std::strerror(EEXIST);
}

}  // namespace tallywise::test
