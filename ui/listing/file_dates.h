#pragma once

#include "ui/listing/folder_reads.h"

#include <QLocale>
#include <QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tallywise {

// A file's date as a moment, and the words for where it was found.
struct FileDate {
    std::int64_t moment = 0;  // microseconds since 1970-01-01 00:00 UTC
    const char* origin = "";  // "modified", ...: words that live as long as the program
};

// Where the dates of a date order come from. dateOf is called on a thread of its own, for
// the entries of one listing, and never changes what it reads.
class Dater {
public:
    virtual ~Dater() = default;
    // The entry's date; nothing when none can be read (the file is gone, say).
    virtual std::optional<FileDate> dateOf(const FileEntry& entry) const = 0;
};

// The file's modification time, from one status read of it ("modified").
class ModifiedDater : public Dater {
public:
    std::optional<FileDate> dateOf(const FileEntry& entry) const override;
};

// The date of each entry, in their order, until stop turns true; done counts the entries
// dated so far. Stopped, it returns what it has, shorter than entries.
std::vector<std::optional<FileDate>> DateEntries(const std::vector<FileEntry>& entries,
                                                 const Dater& dater, const std::atomic<bool>& stop,
                                                 std::atomic<std::size_t>& done);

// A date as the list shows it, in the computer's own zone and the locale's short date and
// its time with seconds, then its origin: "5/1/26 10:00:05 AM, modified". No date reads
// "no date".
QString ShownDate(const std::optional<FileDate>& date, const QLocale& locale);

}  // namespace tallywise
