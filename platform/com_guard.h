#pragma once

namespace tallywise {

// Enters the calling thread into COM as a single-threaded apartment for its lifetime and
// leaves COM again only if entering succeeded. Does nothing where there is no COM.
class ComGuard {
public:
    ComGuard();
    ~ComGuard();
    ComGuard(const ComGuard&) = delete;
    ComGuard& operator=(const ComGuard&) = delete;

private:
    bool m_entered = false;
};

}  // namespace tallywise
