#include "ui/listing/folder_reads.h"

#include "platform/folder_listing.h"
#include "platform/held_folder.h"
#include "platform/path_style.h"
#include "ui/listing/name_order.h"
#include "ui/listing/two_cores.h"
#include "ui/paths/folder_paths.h"
#include "ui/rules/wildcard_mask.h"

#include <utility>

namespace tallywise {
std::vector<FileEntry> ReadFolderFiles(const std::string& folder, const QString& mask)
{
    return ReadHeldFolderFiles(folder, mask).entries;
}

HeldFolderFiles ReadHeldFolderFiles(const std::string& folder, const QString& mask)
{
    if (folder.empty())
        return {};
    const FolderPaths paths = PathsOf(folder);
    const std::string& base = paths.base;
    const char separator = Separator(HostPathStyle());
    WildcardMask patterns(mask);
    HeldFolderFiles read{HeldFolder::Open(paths.open), {}};
    if (patterns.matchesNothing()) {
        CheckFolder(paths.open);
        return read;
    }

    NameTable names;
    ForEachVisibleEntry(*read.folder, [&](std::string_view name, EntryKind kind) {
        if (kind == EntryKind::Folder)
            return;
        if (const std::uint32_t copies = patterns.countMatches(name))
            names.add(name, copies);
    });

    const std::vector<std::uint32_t> order = CollatedOrder(names);
    std::vector<FileEntry>& entries = read.entries;
    entries.resize(names.totalCopies());
    // Fills the entries of order[from, to) from slot on; a name matched by k patterns
    // takes k slots side by side.
    const auto fill = [&](std::size_t from, std::size_t to, std::size_t slot) {
        for (std::size_t at = from; at < to; ++at) {
            const std::string_view name = names.name(order[at]);
            for (std::uint32_t copy = 0; copy < names.copies(order[at]); ++copy, ++slot) {
                FileEntry& entry = entries[slot];
                entry.ShownName.assign(name);
                entry.FullPath.reserve(base.size() + 1 + name.size());
                entry.FullPath.append(base).append(1, separator).append(name);
            }
        }
    };
    const std::size_t half = order.size() / 2;
    std::size_t secondSlot = 0;
    for (std::size_t at = 0; at < half; ++at)
        secondSlot += names.copies(order[at]);
    RunOnTwoCores(
        order.size(), [&] { fill(0, half, 0); }, [&] { fill(half, order.size(), secondSlot); });
    return read;
}

std::vector<FolderNode> ReadSubfolders(const std::string& folder)
{
    const FolderPaths paths = PathsOf(folder);
    NameTable names;
    ForEachVisibleEntry(paths.open, [&names](std::string_view name, EntryKind kind) {
        if (kind == EntryKind::Folder)
            names.add(name, 1);
    });
    std::vector<FolderNode> nodes;
    nodes.reserve(names.size());
    for (const std::uint32_t i : CollatedOrder(names)) {
        std::string name(names.name(i));
        std::string fullPath = paths.base + Separator(HostPathStyle()) + name;
        const bool mayHaveSubfolders = MayHaveSubfolders(fullPath);
        nodes.push_back({std::move(name), std::move(fullPath), mayHaveSubfolders});
    }
    return nodes;
}

}  // namespace tallywise
