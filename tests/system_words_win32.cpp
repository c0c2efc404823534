#include "tests/system_words.h"

#include "platform/system_message_win32.h"

namespace tallywise::test {

// The file search names the path that leads nowhere; the rename refuses a taken name itself.
std::string MissingFolderWords()
{
    return SystemMessage(ERROR_PATH_NOT_FOUND);
}

std::string NameTakenWords()
{
    return SystemMessage(ERROR_ALREADY_EXISTS);
}

}  // namespace tallywise::test
