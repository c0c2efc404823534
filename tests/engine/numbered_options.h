#pragma once

#include "engine/rename_engine.h"

#include <string>
#include <utility>

namespace tallywise {

// Options that number the files from start by step in digits digits, after base and append.
inline RenameOptions With(double start, double step, double digits, std::string base = "Holiday",
                          std::string append = " ")
{
    RenameOptions options;
    options.BaseName = std::move(base);
    options.AppendString = std::move(append);
    options.StartNumber = start;
    options.Step = step;
    options.NumberOfDigits = digits;
    return options;
}

}  // namespace tallywise
