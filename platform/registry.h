#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallywise {

// Value types as the registry numbers them.
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegExpandSz = 2;

// A key opened for reading; closed when the object goes.
class RegistryKey {
public:
    struct ValueInfo {
        std::uint32_t Type;
        std::uint32_t Size;
    };

    virtual ~RegistryKey() = default;
    // The type and size in bytes of the named value ("" for the default value); nothing
    // when the key has no such value.
    virtual std::optional<ValueInfo> QueryValueInfo(const std::string& name) = 0;
    // Reads the value's data into data, which has the size QueryValueInfo gave; false when
    // the data cannot be read.
    virtual bool ReadValueData(const std::string& name, std::vector<char>& data) = 0;
};

// Read-only access to the machine-wide part of the registry.
class Registry {
public:
    virtual ~Registry() = default;
    // Opens path (without a leading backslash) under HKEY_LOCAL_MACHINE for reading, never
    // creating it; null when it is missing or may not be read.
    virtual std::unique_ptr<RegistryKey> OpenLocalMachineKey(const std::string& path) = 0;
};

// The system's registry. Where there is none, every key is missing.
class SystemRegistry final : public Registry {
public:
    std::unique_ptr<RegistryKey> OpenLocalMachineKey(const std::string& path) override;
};

}  // namespace tallywise
