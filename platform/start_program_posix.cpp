#include "platform/start_program.h"

#include <sys/wait.h>
#include <unistd.h>

namespace tallywise {

void StartProgram(const std::string& program, const std::string& document,
                  const std::string& directory)
{
    // Everything the child needs is made before fork: after it only async-signal-safe calls.
    std::string programCopy = program;
    std::string documentCopy = document;
    char* const argv[] = {programCopy.data(), documentCopy.data(), nullptr};
    const char* const folder = directory.c_str();

    // The middle process ends at once, so the program is nobody's child to wait for.
    const pid_t middle = fork();
    if (middle == 0) {
        if (fork() == 0) {
            if (chdir(folder) == 0)
                execv(argv[0], argv);
            _exit(127);
        }
        _exit(0);
    }
    if (middle > 0)
        waitpid(middle, nullptr, 0);
}

}  // namespace tallywise
