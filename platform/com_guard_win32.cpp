/*
 * Balances a successful CoInitialize, S_FALSE included, with one CoUninitialize on destruction.
 */
#include "platform/com_guard.h"

#include <objbase.h>

namespace tallywise {

ComGuard::ComGuard() : m_entered(SUCCEEDED(CoInitialize(nullptr)))
{
}

ComGuard::~ComGuard()
{
    if (m_entered)
        CoUninitialize();
}

}  // namespace tallywise
