#include "engine/file_rename.h"

#include "engine/companions.h"
#include "engine/number_text.h"
#include "engine/rename_engine.h"
#include "engine/rename_report.h"
#include "platform/folder_bounds.h"

namespace tallywise {
namespace {

// Only a separator in the typed texts can lead a name out of its folder: the number holds
// none, and a file's own extension none either.
bool MayClimb(const RenameOptions& options, const PathStyle& style)
{
    const auto holdsSeparator = [&style](const std::string& text) {
        return text.find_first_of(style.Separators) != std::string::npos;
    };
    return holdsSeparator(options.BaseName) || holdsSeparator(options.AppendString) ||
        (options.ChangeExtensions && holdsSeparator(options.Extension));
}

}  // namespace

FileRename::FileRename(const RenameOptions& options, std::int64_t digitCount,
                       const PathStyle& style)
    : m_options(options), m_digitCount(digitCount), m_style(style),
      m_mayClimb(MayClimb(options, style))
{
}

bool FileRename::LeadsOut(std::string_view folder, std::string_view name)
{
    const std::string_view below = FolderPart(name, m_style);
    if (!m_asked || m_asked->first != folder || m_asked->second != below) {
        m_asked.emplace(folder, below);
        m_askedLeadsOut = LeadsOutOfFolder(m_asked->first, name);
    }
    return m_askedLeadsOut;
}

FileRename::Outcome FileRename::Run(const std::string& fullPath, const FileNumber& number,
                                    const RenameOperation& rename)
{
    // One scan of the path splits it; the extension is sought in its name only.
    m_oldName = NamePart(fullPath, m_style);
    m_folder = std::string_view(fullPath).substr(0, fullPath.size() - m_oldName.size());
    const std::string_view numbered = number.FollowsName.empty() ? m_oldName : number.FollowsName;
    m_newName.assign(m_options.BaseName).append(m_options.AppendString);
    AppendNumberText(m_newName, number.Number, m_digitCount);
    const std::string_view ownExtension = ExtensionPart(numbered, m_style);
    if (m_options.ChangeExtensions &&
        TakesNewExtension(ownExtension, m_options.Extension, number.HasCompanions))
        m_newName.append(".").append(m_options.Extension);
    else
        m_newName.append(ownExtension);
    if (!number.FollowsName.empty())
        m_newName.append(ExtensionPart(m_oldName, m_style));

    // The folder part ends on a delimiter, so the new path's last name lies within
    // newName; without a separator in the typed texts newName is that name.
    const std::string_view shownNew =
        m_mayClimb ? NamePart(m_newName, m_style) : std::string_view(m_newName);
    m_shownNewSize = shownNew.size();
    m_line.assign(shownNew).append(kArrow).append(m_oldName);
    m_markStart = m_line.size();

    // Renames stay within the chosen folder or go into a folder below it, by the name's
    // text and by where its links lead; Preview and Apply refuse alike.
    if (m_mayClimb && (ClimbsAboveItsFolder(m_newName, m_style) || LeadsOut(m_folder, m_newName))) {
        AppendRefusal(m_line, kOutsideTheFolder);
        return Outcome::Refused;
    }
    m_newPath.assign(m_folder).append(m_newName);
    const RenameResult result = rename(fullPath, m_newPath);
    if (result.Renamed)
        return Outcome::Renamed;
    if (result.Uncertain) {
        AppendUncertainty(m_line, result.Reason);
        return Outcome::Uncertain;
    }
    AppendRefusal(m_line, result.Reason);
    return Outcome::Refused;
}

}  // namespace tallywise
