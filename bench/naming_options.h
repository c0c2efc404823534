#pragma once

#include "engine/rename_engine.h"

namespace tallywise::bench {

// The naming options every benchmark renames with: "Holiday 0000001.JPG" and on.
inline RenameOptions HolidayOptions()
{
    RenameOptions options;
    options.BaseName = "Holiday";
    options.AppendString = " ";
    options.StartNumber = 1;
    options.Step = 1;
    options.NumberOfDigits = 7;
    return options;
}

}  // namespace tallywise::bench
