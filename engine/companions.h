#pragma once

#include "engine/file_rename.h"
#include "engine/rename_engine.h"
#include "platform/path_style.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tallywise {

// The files of one shot: a photo, its other kinds (IMG_0035.CR2 beside IMG_0035.JPG) and
// its XMP sidecars, in either convention (IMG_0035.xmp, IMG_0035.JPG.xmp).

// Whether a name is an XMP sidecar's: its extension is "xmp", case ignored.
bool IsSidecarName(std::string_view name, const PathStyle& style);

// A name without its extension (ExtensionPart): "IMG_0035" of "IMG_0035.JPG",
// "IMG_0035.JPG" of "IMG_0035.JPG.xmp".
std::string_view StemOf(std::string_view name, const PathStyle& style);

// For each name of a folder's listing, the index of the sidecar that belongs to it: the
// name's own "name.xmp" when the listing holds one, else its stem's "stem.xmp"; npos for
// a sidecar and for a name without one. The ".xmp" may be spelled in any case.
std::vector<std::size_t> SidecarsOf(const std::vector<std::string_view>& names,
                                    const PathStyle& style);

// Where a candidate stands among the selected files' shots.
struct CompanionPlace {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The shot's ordinal among the selected, counted in list order of each shot's first
    // member: the shot's number is the start number plus Shot steps.
    std::size_t Shot = kNone;
    // For a sidecar named after its photo's whole name (IMG_0035.JPG.xmp beside a
    // selected IMG_0035.JPG), that photo's candidate index: the sidecar takes the photo's
    // new name and its own ".xmp". kNone otherwise.
    std::size_t Follows = kNone;
    // Whether the shot has more than this one member.
    bool HasCompanions = false;
};

// The place of each selected file, given by its name in list order: the same places as
// CompanionPlaces gives, but for Follows, which is a rank in names.
std::vector<CompanionPlace> CompanionPlacesOfNames(const std::vector<std::string_view>& names,
                                                   const PathStyle& style);

// The place of each candidate (kNone's for those not selected). The selected files
// whose names share a stem are one shot, and so is a sidecar named after a selected
// file's whole name with that file.
std::vector<CompanionPlace> CompanionPlaces(const std::vector<CandidateFile>& candidates,
                                            const PathStyle& style);

// The number of a shot: the start number plus shot steps, wrapping as the steps do.
std::int32_t ShotNumber(std::int32_t start, std::int32_t step, std::size_t shot);

// How the file at index of places is numbered in its shot: by its own place, or, for a
// sidecar that follows a photo (CompanionPlace::Follows), by that photo's place and with
// its name, which nameOf(photo's index) gives.
template <typename NameOf>
FileNumber ShotFileNumber(std::int32_t start, std::int32_t step,
                          const std::vector<CompanionPlace>& places, std::size_t index,
                          const NameOf& nameOf)
{
    const CompanionPlace& place = places[index];
    if (place.Follows == CompanionPlace::kNone)
        return {ShotNumber(start, step, place.Shot), place.HasCompanions, {}};
    const CompanionPlace& photo = places[place.Follows];
    return {ShotNumber(start, step, photo.Shot), photo.HasCompanions, nameOf(place.Follows)};
}

// Whether Change extensions gives the new extension to a member of a shot: a file alone
// takes it; in a shot of several, only a member whose own extension is the new one but
// for its case (IMG_0035.JPG for "jpg"), so that the raw keeps its kind and no two members
// end up with one name. ownExtension includes its dot; newExtension does not.
bool TakesNewExtension(std::string_view ownExtension, std::string_view newExtension,
                       bool hasCompanions);

}  // namespace tallywise
