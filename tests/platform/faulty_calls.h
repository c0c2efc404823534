#pragma once

#include "platform/rename_calls.h"

#include <cerrno>
#include <functional>

namespace tallywise::test {

// Makes call answer error, on its first use only or on every use; 0 leaves it alone.
template <typename... Args>
void Fail(std::function<int(Args...)>& call, int error, bool firstOnly = false)
{
    if (error == 0)
        return;
    call = [real = call, error, firstOnly, used = false](Args... args) mutable {
        if (firstOnly && used)
            return real(args...);
        used = true;
        errno = error;
        return -1;
    };
}

// Runs hook before every use of call.
template <typename... Args>
void Before(std::function<int(Args...)>& call, const std::function<void()>& hook)
{
    call = [real = call, hook](Args... args) {
        hook();
        return real(args...);
    };
}

// Runs hook before every system call RenameOnDiskFrom makes through calls.
inline void BeforeEveryCall(RenameCalls& calls, const std::function<void()>& hook)
{
    Before(calls.renameat2, hook);
    Before(calls.renameat, hook);
    Before(calls.linkat, hook);
    Before(calls.unlinkat, hook);
    Before(calls.openat, hook);
    Before(calls.close, hook);
    Before(calls.fstat, hook);
    Before(calls.fstatat, hook);
    Before(calls.faccessat, hook);
}

}  // namespace tallywise::test
