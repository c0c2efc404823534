/*
 * Makes no system call, so m_entered keeps its initial false.
 */
#include "platform/com_guard.h"

namespace tallywise {

ComGuard::ComGuard() = default;
ComGuard::~ComGuard() = default;

}  // namespace tallywise
