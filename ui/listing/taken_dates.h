#pragma once

#include "metadata/date_taken.h"
#include "ui/listing/file_dates.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace tallywise {

// The words the list shows for where a file's recorded date was found: "EXIF", "XMP",
// "QuickTime" (the creation time of an MP4, MOV or 3GP recording).
const char* OriginWords(DateOrigin origin);

// The date a file was taken ("Date taken"): the date the file records itself (ReadDateTaken,
// placed by MomentOf), else its XMP sidecar's in the listing ("XMP sidecar"; SidecarsOf: the
// photo's photo.ext.xmp, else its photo.xmp), else its modification time ("modified"). A
// sidecar of its own is dated by its own XMP date.
class TakenDater : public Dater {
public:
    // The sidecars are looked up among entries, the listing that dateOf is asked about.
    explicit TakenDater(const std::vector<FileEntry>& entries);
    std::optional<FileDate> dateOf(const FileEntry& entry) const override;

private:
    std::unordered_map<std::string, std::string> m_sidecarOf;  // full paths, photo -> sidecar
    ModifiedDater m_modified;
};

}  // namespace tallywise
