#include "ui/paths/given_paths.h"

#include <string_view>
#include <utility>

namespace tallywise {
namespace {

// A full path as the tree spells it: its root ("/", "C:\") and the names below it.
struct Spelling {
    std::string root;
    std::vector<std::string> parts;
};

std::string Joined(const Spelling& spelling, const PathStyle& style)
{
    std::string full = spelling.root;
    for (std::size_t i = 0; i < spelling.parts.size(); ++i) {
        if (i > 0)
            full += Separator(style);
        full += spelling.parts[i];
    }
    return full;
}

Spelling SpellingOf(const std::string& path, const std::string& workingFolder,
                    const PathStyle& style, const FolderBehindLinkOf& folderBehindLink);

// Adds the parts of path to spelling, "." and ".." applied.
void AddParts(std::string_view path, const PathStyle& style,
              const FolderBehindLinkOf& folderBehindLink, Spelling& spelling)
{
    std::size_t begin = 0;
    const auto take = [&](std::size_t end) {
        const std::string_view part = path.substr(begin, end - begin);
        if (part == "..") {
            if (spelling.parts.empty())  // the root's ".." is the root
                return;
            const std::string before = Joined(spelling, style);
            if (const auto behind = folderBehindLink(before))
                spelling = SpellingOf(*behind, before, style, folderBehindLink);
            if (!spelling.parts.empty())
                spelling.parts.pop_back();
        } else if (!part.empty() && part != ".") {
            spelling.parts.emplace_back(part);
        }
    };
    ForEachCharacter(path, style, [&](std::size_t i) {
        if (IsSeparator(path[i], style)) {
            take(i);
            begin = i + 1;
        }
    });
    take(path.size());
}

bool HasDrive(std::string_view path)
{
    return path.size() >= 2 && path[1] == ':';
}

Spelling SpellingOf(const std::string& path, const std::string& workingFolder,
                    const PathStyle& style, const FolderBehindLinkOf& folderBehindLink)
{
    const bool drives = style.FolderDelimiters.find(':') != std::string_view::npos;
    const bool absolute = !path.empty() && IsSeparator(path.front(), style);
    Spelling spelling{std::string(1, Separator(style)), {}};
    std::string_view rest = path;
    if (drives) {
        const bool ownDrive = HasDrive(path);
        const std::string_view drivePath = ownDrive ? std::string_view(path) : workingFolder;
        spelling.root = std::string(drivePath.substr(0, 2)) + Separator(style);
        if (!ownDrive && !absolute)
            AddParts(std::string_view(workingFolder).substr(2), style, folderBehindLink, spelling);
        rest.remove_prefix(ownDrive ? 2 : 0);
    } else if (!absolute) {
        AddParts(workingFolder, style, folderBehindLink, spelling);
    }
    AddParts(rest, style, folderBehindLink, spelling);
    return spelling;
}

}  // namespace

std::string FullPathOf(const std::string& path, const std::string& workingFolder,
                       const PathStyle& style, const FolderBehindLinkOf& folderBehindLink)
{
    return Joined(SpellingOf(path, workingFolder, style, folderBehindLink), style);
}

std::optional<OpenTarget> OpenTargetOf(const std::vector<std::string>& paths,
                                       const std::string& workingFolder, const PathStyle& style,
                                       const KindOfPath& kindOf,
                                       const FolderBehindLinkOf& folderBehindLink)
{
    if (paths.empty())
        return std::nullopt;
    const auto folderOf = [&style](const std::string& full) {
        const std::string folder(FolderThroughLastSeparator(full, style));
        const std::size_t end = EndBeforeTrailingSeparators(folder, style);
        // The root keeps its separator: "/" and "C:\".
        return end == 0 || (end == 2 && folder[1] == ':') ? folder : folder.substr(0, end);
    };
    // Each path is spelled and looked at once; the files are taken once the folder is known.
    std::vector<std::string> files;
    OpenTarget target;
    for (const std::string& path : paths) {
        std::string full = FullPathOf(path, workingFolder, style, folderBehindLink);
        const bool isFile = kindOf(full) == EntryKind::File;
        if (target.folder.empty())
            target.folder = isFile ? folderOf(full) : full;
        if (isFile)
            files.push_back(std::move(full));
    }
    for (const std::string& file : files) {
        if (folderOf(file) == target.folder)
            target.selectedNames.emplace_back(NameAfterLastSeparator(file, style));
    }
    return target;
}

}  // namespace tallywise
