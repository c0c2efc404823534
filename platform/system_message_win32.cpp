/*
 * Turns a Windows error code into text that fits inside a sentence: the system allocates the
 * message, and a trimmed copy is returned.
 */
#include "platform/system_message_win32.h"

#include <memory>

namespace tallywise {
namespace {

struct LocalFreer {
    void operator()(char* text) const { LocalFree(text); }
};

}  // namespace

std::string SystemMessage(DWORD error)
{
    char* buffer = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    // The system allocated this text, so LocalFree must release it on either return; if the call
    // failed, buffer is still null and nothing is freed.
    const std::unique_ptr<char, LocalFreer> owner(buffer);
    std::string message(length > 0 ? buffer : "", length);
    const std::size_t end = message.find_last_not_of("\r\n .");
    if (end == std::string::npos)
        return "Error " + std::to_string(error);
    message.erase(end + 1);
    return message;
}

}  // namespace tallywise
