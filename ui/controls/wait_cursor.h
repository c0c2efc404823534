#pragma once

namespace tallywise {

// Shows the wait cursor for its lifetime, on every way out of a scope.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace tallywise
