#pragma once

#include <string>

namespace tallywise {

// The web browser's program path cut out of its registered command text: everything
// before the first "%", with every double quote removed and nothing else changed (a blank
// before the "%" stays). Empty when the text holds no "%" or begins with one.
std::string BrowserPathFromCommand(const std::string& command);

}  // namespace tallywise
