#include "platform/server_rights_posix.h"

#include <linux/magic.h>
#include <sys/vfs.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tallywise {
namespace {

std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    while (!line.empty()) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        line.remove_prefix(start);
        const std::size_t end = line.find(' ');
        fields.push_back(line.substr(0, end));
        line.remove_prefix(end == std::string_view::npos ? line.size() : end);
    }
    return fields;
}

bool HasOption(std::string_view options, std::string_view wanted)
{
    while (!options.empty()) {
        const std::size_t comma = options.find(',');
        if (options.substr(0, comma) == wanted)
            return true;
        options.remove_prefix(comma == std::string_view::npos ? options.size() : comma + 1);
    }
    return false;
}

// A line of the table: "ID PARENT MAJOR:MINOR ROOT MOUNT OPTIONS [TAGS...] - TYPE SOURCE
// SUPER-OPTIONS"; the answer for a FUSE mount that matches, nothing for any other line.
template <typename Matches>
std::optional<bool> LeavesRights(std::string_view line, const Matches& matches)
{
    const std::vector<std::string_view> fields = Fields(line);
    std::size_t dash = 6;
    while (dash < fields.size() && fields[dash] != "-")
        ++dash;
    if (dash + 3 >= fields.size() || !matches(fields[0], fields[2]))
        return std::nullopt;
    const std::string_view type = fields[dash + 1];
    if (type != "fuse.sshfs" && type != "fuse.smbnetfs")
        return std::nullopt;
    return !HasOption(fields[dash + 3], "default_permissions");
}

template <typename Matches> bool AnyLeavesRights(std::string_view table, const Matches& matches)
{
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        if (const std::optional<bool> leaves = LeavesRights(table.substr(0, end), matches))
            return *leaves;
        table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
    }
    return false;
}

}  // namespace

bool MountLeavesRightsToServer(std::string_view mountInfo, std::uint64_t mountId)
{
    const std::string id = std::to_string(mountId);
    return AnyLeavesRights(mountInfo,
                           [&](std::string_view field, std::string_view) { return field == id; });
}

bool RightsLeftToServer(int folder, std::optional<std::uint64_t> mountId, std::uint32_t major,
                        std::uint32_t minor)
{
    struct statfs volume;
    if (::fstatfs(folder, &volume) != 0 || volume.f_type != FUSE_SUPER_MAGIC)
        return false;
    std::ifstream in("/proc/self/mountinfo", std::ios::binary);
    const std::string table{std::istreambuf_iterator<char>(in), {}};
    if (mountId)
        return MountLeavesRightsToServer(table, *mountId);
    const std::string device = std::to_string(major) + ":" + std::to_string(minor);
    return AnyLeavesRights(
        table, [&](std::string_view, std::string_view field) { return field == device; });
}

}  // namespace tallywise
