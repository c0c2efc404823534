#pragma once

#include "metadata/date_taken.h"

#include <optional>
#include <string>

namespace tallywise::test {

// Whether a program of that name is on the PATH.
bool HasProgram(const std::string& name);

// Runs command through the shell; true when it exits with 0.
bool RunShell(const std::string& command);

// The date taken of the file as exiftool reads it, by the rule the reader follows: EXIF's
// DateTimeOriginal with its sub-seconds and offset, else XMP's DateTimeOriginal, DateCreated
// or CreateDate, else the QuickTime CreateDate (UTC); nullopt where exiftool finds none or
// only a zero date.
std::optional<RecordedDate> ExiftoolDate(const std::string& path);

}  // namespace tallywise::test
