#include "ui/about/about_command.h"

#include "engine/path_parts.h"
#include "platform/registry.h"
#include "ui/about/browser_path.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tallywise {
namespace {

constexpr const char* kBrowserCommandKey =
    "\\SOFTWARE\\Classes\\Applications\\iexplore.exe\\shell\\open\\command";
constexpr const char* kPageName = "about.html";

// Reads a string value; an empty name is the key's default value.
std::string ReadString(RegistryKey& key, const std::string& name)
{
    const auto info = key.QueryValueInfo(name);
    if (!info || info->Size == 0)
        return {};
    std::vector<char> data(info->Size);
    if (!key.ReadValueData(name, data))
        throw std::runtime_error("Failed to get data for '" + name + "'");
    if (info->Type != kRegSz && info->Type != kRegExpandSz)
        throw std::runtime_error("Invalid data type for '" + name + "'");
    return std::string(data.begin(), std::find(data.begin(), data.end(), '\0'));
}

}  // namespace

std::string ReadBrowserCommand(Registry& registry)
{
    // The leading backslash marks a path from the root; the open call takes it without.
    const std::unique_ptr<RegistryKey> key = registry.OpenLocalMachineKey(kBrowserCommandKey + 1);
    return key ? ReadString(*key, "") : std::string();
}

void RunAboutCommand(Registry& registry, AboutShell& shell, const std::string& programPath)
{
    const std::string browser = BrowserPathFromCommand(ReadBrowserCommand(registry));
    const std::string folder(FolderPart(programPath, HostPathStyle()));
    const std::string page = folder + kPageName;
    if (browser.empty())
        shell.openDocument(page);
    else
        shell.startProgram(browser, page, folder);
}

}  // namespace tallywise
