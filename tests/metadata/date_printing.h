#pragma once

#include "metadata/date_taken.h"

#include <ostream>

namespace tallywise {

// How GoogleTest shows a date in a failure.
void PrintTo(const RecordedDate& date, std::ostream* out);

}  // namespace tallywise
