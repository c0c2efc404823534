#include "platform/access_rights_win32.h"

#include "platform/long_paths_win32.h"

#include <vector>

namespace tallywise {
namespace {

struct Handle {
    HANDLE Native = nullptr;
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        if (Native)
            CloseHandle(Native);
    }
};

}  // namespace

std::optional<bool> GrantsRights(const std::wstring& path, DWORD rights)
{
    constexpr SECURITY_INFORMATION kWhat =
        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
    const std::wstring systemPath = SystemPath(path);
    DWORD size = 0;
    GetFileSecurityW(systemPath.c_str(), kWhat, nullptr, 0, &size);
    if (size == 0)
        return std::nullopt;
    std::vector<BYTE> security(size);
    if (!GetFileSecurityW(systemPath.c_str(), kWhat, security.data(), size, &size))
        return std::nullopt;
    // The access check takes the user's token as a thread would impersonate it.
    Handle process;
    Handle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY, &process.Native) ||
        !DuplicateToken(process.Native, SecurityIdentification, &token.Native))
        return std::nullopt;
    GENERIC_MAPPING mapping = {FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE,
                               FILE_ALL_ACCESS};
    PRIVILEGE_SET privileges;
    DWORD privilegesSize = sizeof privileges;
    DWORD granted = 0;
    BOOL allowed = FALSE;
    if (!AccessCheck(security.data(), token.Native, rights, &mapping, &privileges, &privilegesSize,
                     &granted, &allowed))
        return std::nullopt;
    return allowed != FALSE;
}

}  // namespace tallywise
