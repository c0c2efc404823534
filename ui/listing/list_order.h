#pragma once

#include "ui/listing/file_dates.h"
#include "ui/listing/folder_reads.h"

#include <QCollator>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tallywise {

// The orders the file list offers. Name is the listing's own (ReadFolderFiles); each other
// order keeps it among entries whose keys are equal, so the order is always the same.
enum class ListOrder {
    Name,
    NumbersByValue,  // img2 before img10
    DateTaken,  // the date the file records (TakenDater)
    DateModified,
};

// Whether an order needs a date for each entry (a Dater).
bool IsDateOrder(ListOrder order);

// Where a date order's dates come from, for the entries of one listing: date taken,
// TakenDater; date modified, ModifiedDater.
std::unique_ptr<Dater> DaterFor(ListOrder order, const std::vector<FileEntry>& entries);

// Compares two names by their runs of digits by value ("img2" before "img10") and the text
// between them under collator; equal so far, a run with fewer leading zeros comes first
// ("img2" before "img02"). Below zero, zero or above, as a comparison does.
int CompareNumbersByValue(QStringView a, QStringView b, const QCollator& collator);

// The indices of entries (in name order) in the order of their names' numbers by value,
// under the user's collation setting, case ignored.
std::vector<std::uint32_t> NumbersByValueOrder(const std::vector<FileEntry>& entries);

// The indices of dates (one for each entry in name order) from the earliest moment on;
// the entries without a date last.
std::vector<std::uint32_t> DateOrder(const std::vector<std::optional<FileDate>>& dates);

// The same with each sidecar of sidecars (SidecarsOf over the entries' names) beside its
// photo: right after the photo, or after the photos next to each other that share it,
// wherever its own date would place it.
std::vector<std::uint32_t> DateOrder(const std::vector<std::optional<FileDate>>& dates,
                                     const std::vector<std::size_t>& sidecars);

}  // namespace tallywise
