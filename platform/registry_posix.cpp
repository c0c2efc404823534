/*
 * Answers every key request with null, so callers meet a missing key.
 */
#include "platform/registry.h"

namespace tallywise {

std::unique_ptr<RegistryKey> SystemRegistry::OpenLocalMachineKey(const std::string&)
{
    return nullptr;
}

}  // namespace tallywise
