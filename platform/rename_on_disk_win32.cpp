#include "platform/rename_on_disk.h"

#include <windows.h>

namespace tallywise {
namespace {

// The system's text for an error code, without the line break it ends with.
std::string SystemMessage(DWORD error)
{
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message(text ? text : "", length);
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return message;
}

}  // namespace

// MoveFileA refuses an existing target, so it never replaces anything.
RenameResult RenameOnDisk(const std::string& oldPath, const std::string& newPath)
{
    if (MoveFileA(oldPath.c_str(), newPath.c_str()) != FALSE)
        return {true, {}};
    return {false, SystemMessage(GetLastError())};
}

}  // namespace tallywise
