#include "platform/long_paths_win32.h"

#include <windows.h>

#include <string_view>

namespace tallywise {

bool LongPathsAllowed()
{
    using AreLongPathsEnabled = BOOLEAN(WINAPI*)();
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto enabled = reinterpret_cast<AreLongPathsEnabled>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlAreLongPathsEnabled")));
    if (enabled)
        return enabled() != FALSE;
    DWORD value = 0;
    DWORD size = sizeof value;
    return RegGetValueW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\FileSystem",
                        L"LongPathsEnabled", RRF_RT_REG_DWORD, nullptr, &value,
                        &size) == ERROR_SUCCESS &&
        value == 1;
}

std::wstring SystemPath(const std::wstring& path)
{
    constexpr std::wstring_view kExtended = L"\\\\?\\";
    if (path.size() < MAX_PATH || path.starts_with(kExtended))
        return path;
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    std::wstring full(length, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), length, full.data(), nullptr));
    if (full.starts_with(L"\\\\"))
        return std::wstring(kExtended) + L"UNC" + full.substr(1);
    return std::wstring(kExtended) + full;
}

}  // namespace tallywise
