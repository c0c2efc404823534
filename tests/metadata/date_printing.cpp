#include "tests/metadata/date_printing.h"

#include <cstdio>

namespace tallywise {

void PrintTo(const RecordedDate& date, std::ostream* out)
{
    constexpr const char* kOrigins[] = {"Exif", "Xmp", "MediaCreation"};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%06d", date.Year, date.Month,
                  date.Day, date.Hour, date.Minute, date.Second, date.Microsecond);
    *out << text;
    if (date.OffsetMinutes)
        *out << " offset " << *date.OffsetMinutes << " min";
    *out << " from " << kOrigins[static_cast<int>(date.Origin)];
}

}  // namespace tallywise
