#include "metadata/date_text.h"

namespace tallywise {

namespace {

// The number of count digits at text[at]; nullopt where one is not a digit or text ends.
std::optional<int> DigitsAt(std::string_view text, std::size_t at, std::size_t count)
{
    if (at > text.size() || count > text.size() - at)
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool CharAt(std::string_view text, std::size_t at, char c)
{
    return at < text.size() && text[at] == c;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Fields that name a real date and time of day (a leap second allowed).
bool InRange(const RecordedDate& date)
{
    return date.Year >= 1 && date.Year <= 9999 && date.Month >= 1 && date.Month <= 12 &&
        date.Day >= 1 && date.Day <= DaysInMonth(date.Year, date.Month) && date.Hour >= 0 &&
        date.Hour <= 23 && date.Minute >= 0 && date.Minute <= 59 && date.Second >= 0 &&
        date.Second <= 60;
}

// "+hh:mm" or "-hh:mm" at text[at], the colon optional as ISO 8601 allows.
std::optional<int> SignedOffsetAt(std::string_view text, std::size_t at, std::size_t& end)
{
    if (at >= text.size() || (text[at] != '+' && text[at] != '-'))
        return std::nullopt;
    const int sign = text[at] == '-' ? -1 : 1;
    const std::size_t minutesAt = CharAt(text, at + 3, ':') ? at + 4 : at + 3;
    const auto hours = DigitsAt(text, at + 1, 2);
    const auto minutes = DigitsAt(text, minutesAt, 2);
    if (!hours || !minutes || *hours > 23 || *minutes > 59)
        return std::nullopt;
    end = minutesAt + 2;
    return sign * (*hours * 60 + *minutes);
}

// Days since 1970-01-01 of a civil date, and back (Howard Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

}  // namespace

std::int64_t DaysSince1970(int year, int month, int day)
{
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

std::optional<RecordedDate> ExifDateTime(std::string_view text, DateOrigin origin)
{
    const auto year = DigitsAt(text, 0, 4), month = DigitsAt(text, 5, 2),
               day = DigitsAt(text, 8, 2);
    const auto hour = DigitsAt(text, 11, 2), minute = DigitsAt(text, 14, 2),
               second = DigitsAt(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second || !CharAt(text, 4, ':') ||
        !CharAt(text, 7, ':') || !CharAt(text, 10, ' ') || !CharAt(text, 13, ':') ||
        !CharAt(text, 16, ':'))
        return std::nullopt;
    const RecordedDate date{*year, *month, *day, *hour, *minute, *second, 0, std::nullopt, origin};
    if (!InRange(date))
        return std::nullopt;
    return date;
}

int SubSecondMicroseconds(std::string_view text)
{
    int microseconds = 0;
    int digits = 0;
    for (; digits < 6 && digits < static_cast<int>(text.size()) && text[digits] >= '0' &&
         text[digits] <= '9';
         ++digits)
        microseconds = microseconds * 10 + (text[digits] - '0');
    for (int i = digits; i < 6; ++i)
        microseconds *= 10;
    return digits == 0 ? 0 : microseconds;
}

std::optional<int> OffsetMinutesOf(std::string_view text)
{
    std::size_t end = 0;
    return SignedOffsetAt(text, 0, end);
}

std::optional<RecordedDate> XmpDateTime(std::string_view text)
{
    const auto year = DigitsAt(text, 0, 4), month = DigitsAt(text, 5, 2),
               day = DigitsAt(text, 8, 2);
    if (!year || !month || !day || !CharAt(text, 4, '-') || !CharAt(text, 7, '-'))
        return std::nullopt;
    RecordedDate date{*year, *month, *day, 0, 0, 0, 0, std::nullopt, DateOrigin::Xmp};
    std::size_t at = 10;
    if (CharAt(text, at, 'T')) {
        const auto hour = DigitsAt(text, 11, 2), minute = DigitsAt(text, 14, 2);
        if (!hour || !minute || !CharAt(text, 13, ':'))
            return std::nullopt;
        date.Hour = *hour;
        date.Minute = *minute;
        at = 16;
        if (CharAt(text, at, ':')) {
            const auto second = DigitsAt(text, 17, 2);
            if (!second)
                return std::nullopt;
            date.Second = *second;
            at = 19;
            if (CharAt(text, at, '.')) {
                std::size_t end = at + 1;
                while (end < text.size() && text[end] >= '0' && text[end] <= '9')
                    ++end;
                if (end == at + 1)
                    return std::nullopt;
                date.Microsecond = SubSecondMicroseconds(text.substr(at + 1, end - at - 1));
                at = end;
            }
        }
        if (CharAt(text, at, 'Z')) {
            date.OffsetMinutes = 0;
            ++at;
        } else if (CharAt(text, at, '+') || CharAt(text, at, '-')) {
            std::size_t end = at;
            date.OffsetMinutes = SignedOffsetAt(text, at, end);
            if (!date.OffsetMinutes)
                return std::nullopt;
            at = end;
        }
    }
    if (at != text.size() || !InRange(date))
        return std::nullopt;
    return date;
}

std::optional<RecordedDate> UtcDateOf(std::int64_t secondsSince1970, DateOrigin origin)
{
    // 0001-01-01 and 10000-01-01 in seconds since 1970.
    constexpr std::int64_t kFirst = -62135596800, kPastLast = 253402300800;
    if (secondsSince1970 < kFirst || secondsSince1970 >= kPastLast)
        return std::nullopt;
    const std::int64_t days = (secondsSince1970 - kFirst) / 86400 + DaysFromCivil(1, 1, 1);
    const auto secondOfDay = static_cast<int>(secondsSince1970 - days * 86400);
    // Back from days to a civil date.
    const std::int64_t shifted = days + 719468;
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(shifted - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const auto month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const auto year =
        static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2));
    return RecordedDate{
        year, month, day,   secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60,
        0,    0,     origin};
}

}  // namespace tallywise
