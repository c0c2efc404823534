#include "platform/start_program.h"

// shellapi.h needs the declarations of windows.h before it.
#include <windows.h>

#include <shellapi.h>

namespace tallywise {

void StartProgram(const std::string& program, const std::string& document,
                  const std::string& directory)
{
    // Quoted, so that a folder with blanks reaches the program as one argument.
    const std::string parameters = "\"" + document + "\"";
    ShellExecuteA(GetActiveWindow(), "open", program.c_str(), parameters.c_str(), directory.c_str(),
                  SW_SHOWMAXIMIZED);
}

}  // namespace tallywise
