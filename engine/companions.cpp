#include "engine/companions.h"

#include "engine/path_parts.h"

#include <string>
#include <unordered_map>

namespace tallywise {
namespace {

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

}  // namespace

bool IsSidecarName(std::string_view name, const PathStyle& style)
{
    return EqualIgnoringAsciiCase(ExtensionPart(name, style), ".xmp");
}

std::string_view StemOf(std::string_view name, const PathStyle& style)
{
    return name.substr(0, name.size() - ExtensionPart(name, style).size());
}

std::vector<std::size_t> SidecarsOf(const std::vector<std::string_view>& names,
                                    const PathStyle& style)
{
    // Each sidecar by the name it is found by: its stem.
    std::unordered_map<std::string_view, std::size_t> sidecarByStem;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (IsSidecarName(names[i], style))
            sidecarByStem.emplace(StemOf(names[i], style), i);
    }
    std::vector<std::size_t> sidecars(names.size(), CompanionPlace::kNone);
    if (sidecarByStem.empty())
        return sidecars;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (IsSidecarName(names[i], style))
            continue;
        auto found = sidecarByStem.find(names[i]);
        if (found == sidecarByStem.end())
            found = sidecarByStem.find(StemOf(names[i], style));
        if (found != sidecarByStem.end())
            sidecars[i] = found->second;
    }
    return sidecars;
}

std::vector<CompanionPlace> CompanionPlacesOfNames(const std::vector<std::string_view>& names,
                                                   const PathStyle& style)
{
    std::vector<CompanionPlace> places(names.size());
    // The files that are no sidecar, by their whole name.
    std::unordered_map<std::string_view, std::size_t> photoByName;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!IsSidecarName(names[i], style))
            photoByName.emplace(names[i], i);
    }
    struct Shot {
        std::size_t Ordinal;
        std::size_t Members;
    };
    std::unordered_map<std::string_view, Shot> shots;  // by the stem its members share
    std::vector<std::string_view> shotKeys(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string_view key = StemOf(names[i], style);
        if (IsSidecarName(names[i], style)) {
            if (const auto photo = photoByName.find(key); photo != photoByName.end()) {
                places[i].Follows = photo->second;
                key = StemOf(photo->first, style);
            }
        }
        const auto [shot, isNew] = shots.try_emplace(key, Shot{shots.size(), 0});
        ++shot->second.Members;
        places[i].Shot = shot->second.Ordinal;
        shotKeys[i] = key;
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        places[i].HasCompanions = shots.at(shotKeys[i]).Members > 1;
    return places;
}

std::vector<CompanionPlace> CompanionPlaces(const std::vector<CandidateFile>& candidates,
                                            const PathStyle& style)
{
    std::vector<std::string_view> names;
    std::vector<std::size_t> indexOfRank;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!candidates[i].Selected)
            continue;
        names.push_back(NamePart(candidates[i].FullPath, style));
        indexOfRank.push_back(i);
    }
    const std::vector<CompanionPlace> ranked = CompanionPlacesOfNames(names, style);
    std::vector<CompanionPlace> places(candidates.size());
    for (std::size_t rank = 0; rank < ranked.size(); ++rank) {
        CompanionPlace& place = places[indexOfRank[rank]];
        place = ranked[rank];
        if (place.Follows != CompanionPlace::kNone)
            place.Follows = indexOfRank[place.Follows];
    }
    return places;
}

std::int32_t ShotNumber(std::int32_t start, std::int32_t step, std::size_t shot)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(start) +
                                     static_cast<std::uint32_t>(step) *
                                         static_cast<std::uint32_t>(shot));
}

bool TakesNewExtension(std::string_view ownExtension, std::string_view newExtension,
                       bool hasCompanions)
{
    if (!hasCompanions)
        return true;
    return !ownExtension.empty() && EqualIgnoringAsciiCase(ownExtension.substr(1), newExtension);
}

}  // namespace tallywise
