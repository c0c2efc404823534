#include "ui/listing/taken_dates.h"

#include "engine/companions.h"
#include "platform/path_style.h"

#include <string_view>

namespace tallywise {

const char* OriginWords(DateOrigin origin)
{
    switch (origin) {
    case DateOrigin::Exif:
        return "EXIF";
    case DateOrigin::Xmp:
        return "XMP";
    case DateOrigin::MediaCreation:
        return "QuickTime";
    }
    return "";
}

TakenDater::TakenDater(const std::vector<FileEntry>& entries)
{
    std::vector<std::string_view> names;
    names.reserve(entries.size());
    for (const FileEntry& entry : entries)
        names.push_back(entry.ShownName);
    const std::vector<std::size_t> sidecars = SidecarsOf(names, HostPathStyle());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (sidecars[i] != CompanionPlace::kNone)
            m_sidecarOf.emplace(entries[i].FullPath, entries[sidecars[i]].FullPath);
    }
}

std::optional<FileDate> TakenDater::dateOf(const FileEntry& entry) const
{
    if (const auto own = ReadDateTaken(entry.FullPath))
        return FileDate{MomentOf(*own), OriginWords(own->Origin)};
    if (const auto sidecar = m_sidecarOf.find(entry.FullPath); sidecar != m_sidecarOf.end()) {
        if (const auto written = ReadDateTaken(sidecar->second))
            return FileDate{MomentOf(*written), "XMP sidecar"};
    }
    return m_modified.dateOf(entry);
}

}  // namespace tallywise
