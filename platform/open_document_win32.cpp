#include "platform/open_document.h"

// shellapi.h needs the declarations of windows.h before it.
#include <windows.h>

#include <shellapi.h>

namespace tallywise {

bool OpenDocument(const std::string& document, const std::string& directory)
{
    // The answer is a number that looks like a handle: above 32 on success.
    const HINSTANCE answer = ShellExecuteA(GetActiveWindow(), "open", document.c_str(), nullptr,
                                           directory.c_str(), SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(answer) > 32;
}

}  // namespace tallywise
