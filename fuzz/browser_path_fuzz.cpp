// BrowserPathFromCommand on any bytes: the answer is the command's text before its first
// "%" with the double quotes left out, found here character by character.

#include "ui/about/browser_path.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string command(reinterpret_cast<const char*>(data), size);
    const std::string path = tallywise::BrowserPathFromCommand(command);

    std::string expected;
    bool percentSeen = false;
    for (const char c : command) {
        if (c == '%') {
            percentSeen = true;
            break;
        }
        if (c != '"')
            expected += c;
    }
    Require(path == (percentSeen ? expected : std::string()));
    return 0;
}
