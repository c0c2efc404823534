#pragma once

#include <windows.h>

#include <string>

namespace tallywise::test {

// A key of the tests' own under HKEY_LOCAL_MACHINE, removed with its values when the
// object goes. Creating it needs write access there (Wine gives it; on Windows, an
// administrator); valid() says whether that worked.
class TestRegistryKey {
public:
    TestRegistryKey()
        : m_path("SOFTWARE\\Tallywise tests\\" + std::to_string(GetCurrentProcessId()))
    {
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, m_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &m_key, nullptr) != ERROR_SUCCESS)
            m_key = nullptr;
    }
    ~TestRegistryKey()
    {
        if (!m_key)
            return;
        RegCloseKey(m_key);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_path.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, m_path.c_str());
    }
    TestRegistryKey(const TestRegistryKey&) = delete;
    TestRegistryKey& operator=(const TestRegistryKey&) = delete;

    bool valid() const { return m_key != nullptr; }
    // The key's path under HKEY_LOCAL_MACHINE.
    const std::string& path() const { return m_path; }

    // Stores data, exactly these bytes, as the key's default value of the given type.
    bool setDefaultValue(DWORD type, const std::string& data) const
    {
        return RegSetValueExA(m_key, nullptr, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                              static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
    }

private:
    std::string m_path;
    HKEY m_key = nullptr;
};

}  // namespace tallywise::test
