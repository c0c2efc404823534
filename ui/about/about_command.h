#pragma once

#include "ui/about/about_shell.h"

#include <string>

namespace tallywise {

class Registry;

// The registered command of the web browser: the default value of Internet Explorer's
// open command under HKEY_LOCAL_MACHINE; empty when the key or value is missing or empty.
// Throws "Invalid data type for ''" for a value that is not a string and "Failed to get
// data for ''" when its data cannot be read. The key is closed on every path.
std::string ReadBrowserCommand(Registry& registry);

// Opens "about.html" from the program's own folder: in the browser that the registry
// names, or, when it names none, with the desktop's default handler. Errors of
// ReadBrowserCommand go to the caller before any request is made.
void RunAboutCommand(Registry& registry, AboutShell& shell, const std::string& programPath);

}  // namespace tallywise
