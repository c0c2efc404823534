#pragma once

#include "metadata/date_taken.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tallywise {

// The date and time of EXIF's "YYYY:MM:DD HH:MM:SS" (a NUL or blanks may follow); nullopt
// for the blank or zero dates cameras write when they know none, and for fields out of
// range. The result has no sub-second, no offset and the origin given.
std::optional<RecordedDate> ExifDateTime(std::string_view text, DateOrigin origin);

// EXIF's sub-seconds ("12" is 0.12 s) in microseconds: its leading digits, the seventh and
// later dropped; 0 where it starts with no digit.
int SubSecondMicroseconds(std::string_view text);

// EXIF's offset "+HH:MM" or "-HH:MM" in minutes east of UTC; nullopt where it is blank or
// malformed.
std::optional<int> OffsetMinutesOf(std::string_view text);

// XMP's ISO 8601 date: "YYYY-MM-DD", then optionally "Thh:mm", ":ss", ".s..." and a zone
// ("Z", "+hh:mm", "-hh:mm"); nullopt for less than a day or a malformed text.
std::optional<RecordedDate> XmpDateTime(std::string_view text);

// The days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t DaysSince1970(int year, int month, int day);

// The UTC date of a moment in whole seconds since 1970-01-01 UTC, with offset 0; nullopt
// outside the years 1 to 9999.
std::optional<RecordedDate> UtcDateOf(std::int64_t secondsSince1970, DateOrigin origin);

}  // namespace tallywise
