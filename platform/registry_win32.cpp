/*
 * Reads machine-wide registry values through the A calls. A successful open hands its handle to a
 * Win32Key, which closes it on destruction; callers ask for a value's size first, then read into a
 * buffer of that size.
 */
#include "platform/registry.h"

#include <windows.h>

namespace tallywise {
namespace {

class Win32Key final : public RegistryKey {
public:
    explicit Win32Key(HKEY key) : m_key(key) { }
    ~Win32Key() override { RegCloseKey(m_key); }

    std::optional<ValueInfo> QueryValueInfo(const std::string& name) override
    {
        DWORD type = 0;
        DWORD size = 0;
        // With no data buffer the call succeeds and reports only the type and size.
        if (RegQueryValueExA(m_key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return ValueInfo{type, size};
    }

    bool ReadValueData(const std::string& name, std::vector<char>& data) override
    {
        // The size goes in as the buffer's capacity; a value that has grown since it was measured
        // does not fit, and the read gives false.
        DWORD size = static_cast<DWORD>(data.size());
        return RegQueryValueExA(m_key, name.c_str(), nullptr, nullptr,
                                reinterpret_cast<BYTE*>(data.data()), &size) == ERROR_SUCCESS;
    }

private:
    HKEY m_key;
};

}  // namespace

std::unique_ptr<RegistryKey> SystemRegistry::OpenLocalMachineKey(const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return nullptr;
    return std::make_unique<Win32Key>(key);
}

}  // namespace tallywise
