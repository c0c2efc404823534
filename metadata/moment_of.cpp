#include "metadata/date_taken.h"
#include "metadata/date_text.h"

#include <ctime>

namespace tallywise {

namespace {

// The date's fields as a count of seconds, as if they were UTC.
std::int64_t SecondsAsUtc(const RecordedDate& date)
{
    return DaysSince1970(date.Year, date.Month, date.Day) * 86400 + date.Hour * 3600 +
        date.Minute * 60 + date.Second;
}

// The seconds since 1970 of a date read in the computer's own zone, as mktime places it,
// with the zone's summer time where the C library knows it applies; the date read as UTC
// where mktime cannot place it (Windows' C library places no date before 1970).
std::int64_t LocalSeconds(const RecordedDate& date)
{
    std::tm fields{};
    fields.tm_year = date.Year - 1900;
    fields.tm_mon = date.Month - 1;
    fields.tm_mday = date.Day;
    fields.tm_hour = date.Hour;
    fields.tm_min = date.Minute;
    fields.tm_sec = date.Second;
    fields.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&fields);
    if (seconds == static_cast<std::time_t>(-1) && fields.tm_year != 69)
        return SecondsAsUtc(date);
    return static_cast<std::int64_t>(seconds);
}

}  // namespace

std::int64_t MomentOf(const RecordedDate& date)
{
    const std::int64_t seconds = date.OffsetMinutes
        ? SecondsAsUtc(date) - std::int64_t{*date.OffsetMinutes} * 60
        : LocalSeconds(date);
    return seconds * 1000000 + date.Microsecond;
}

}  // namespace tallywise
