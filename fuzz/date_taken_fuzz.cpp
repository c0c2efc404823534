// The date reader on any bytes. The first byte picks the way in: the reader that tells the
// format by its first bytes, or one format's reader directly, so that each is fuzzed past
// its magic; the rest is the file, in the fuzzer's own buffer so that a read past its end
// is caught. A date found must be a real one, and its moment must be computable.

#include "metadata/byte_source.h"
#include "metadata/date_taken.h"
#include "metadata/format_dates.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace tallywise;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    using Reader = std::optional<RecordedDate> (*)(ByteSource&);
    constexpr Reader kReaders[] = {&DateTakenIn, &DateInTiff,       &DateInJpeg, &DateInPng,
                                   &DateInWebp,  &DateInMediaBoxes, &DateInXmp};
    MemoryBytes file({data + 1, size - 1});
    const auto date = kReaders[data[0] % std::size(kReaders)](file);
    if (!date)
        return 0;
    Require(date->Year >= 1 && date->Year <= 9999 && date->Month >= 1 && date->Month <= 12 &&
            date->Day >= 1 && date->Day <= 31 && date->Hour >= 0 && date->Hour <= 23 &&
            date->Minute >= 0 && date->Minute <= 59 && date->Second >= 0 && date->Second <= 60);
    Require(date->Microsecond >= 0 && date->Microsecond < 1000000);
    Require(!date->OffsetMinutes ||
            (*date->OffsetMinutes > -24 * 60 && *date->OffsetMinutes < 24 * 60));
    Require(date->Origin == DateOrigin::Exif || date->Origin == DateOrigin::Xmp ||
            date->Origin == DateOrigin::MediaCreation);
    if (date->OffsetMinutes)
        MomentOf(*date);
    return 0;
}
