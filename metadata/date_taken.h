#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tallywise {

class ByteSource;

// Where a file's date came from.
enum class DateOrigin { Exif, Xmp, MediaCreation };

// A date and time as the file records it; OffsetMinutes (minutes east of UTC) where it
// records its zone.
struct RecordedDate {
    int Year, Month, Day, Hour, Minute, Second;
    int Microsecond;
    std::optional<int> OffsetMinutes;
    DateOrigin Origin;

    friend bool operator==(const RecordedDate&, const RecordedDate&) = default;
};

// The date the photo or recording was taken, read from the file's own bytes; nullopt when it
// records none or cannot be read. Never throws for a malformed file.
std::optional<RecordedDate> ReadDateTaken(const std::string& path);

// The same from any bytes: the format is told by its first bytes, not by a name. Reads only
// within source, a bounded number of times.
std::optional<RecordedDate> DateTakenIn(ByteSource& source);

// The moment a recorded date stands for, in microseconds since 1970-01-01 UTC: by its offset
// where it has one, else in the computer's own zone (the C library's, which follows TZ).
std::int64_t MomentOf(const RecordedDate& date);

}  // namespace tallywise
