#include "ui/paths/command_line_paths.h"

#include <string_view>

namespace tallywise {

std::vector<std::string> PathsOfCommandLine(int argc, const char* const* argv)
{
    int first = 1;
    if (first < argc && std::string_view(argv[first]) == "--")
        ++first;
    std::vector<std::string> paths;
    for (int i = first; i < argc; ++i)
        paths.emplace_back(argv[i]);
    return paths;
}

}  // namespace tallywise
