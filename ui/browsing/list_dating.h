#pragma once

#include "ui/listing/file_dates.h"

#include <optional>
#include <vector>

class QWidget;

namespace tallywise {

// The date of each entry (DateEntries), read on a thread of its own while the window's
// thread shows how far it has come (RunProgress: after half a second, a progress window
// whose Cancel and Esc stop it). Nothing when it was stopped.
std::optional<std::vector<std::optional<FileDate>>>
DateWithProgress(QWidget* window, const std::vector<FileEntry>& entries, const Dater& dater);

}  // namespace tallywise
