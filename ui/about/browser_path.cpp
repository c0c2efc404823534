#include "ui/about/browser_path.h"

#include <algorithm>

namespace tallywise {

std::string BrowserPathFromCommand(const std::string& command)
{
    const std::size_t percent = command.find('%');
    if (percent == std::string::npos)
        return {};
    std::string path = command.substr(0, percent);
    path.erase(std::remove(path.begin(), path.end(), '"'), path.end());
    return path;
}

}  // namespace tallywise
