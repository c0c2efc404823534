/*
 * Stacks finished renames, storing a folder once per run of consecutive renames in it; each rename
 * adds one folder index, two names and one identity, kept in step.
 */
#include "engine/done_renames.h"

namespace tallywise {

void DoneRenames::Reserve(std::size_t count, std::size_t nameBytes)
{
    m_folderOf.reserve(m_folderOf.size() + count);
    m_names.Reserve(2 * count, nameBytes);
    m_identities.reserve(m_identities.size() + count);
}

void DoneRenames::push_back(std::string_view folder, std::string_view oldName,
                            std::string_view newName, const std::optional<FileIdentity>& identity)
{
    // Only the last folder is compared, so A, B, A stores three.
    if (m_folders.empty() || m_folders.back() != folder)
        m_folders.emplace_back(folder);
    m_folderOf.push_back(static_cast<std::uint32_t>(m_folders.size() - 1));
    m_names.push_back(oldName);
    m_names.push_back(newName);
    m_identities.push_back(identity);
}

DoneRename DoneRenames::back() const
{
    // Needs at least one rename; folder must carry its own trailing separator, as none is added.
    const std::string& folder = m_folders[m_folderOf.back()];
    return {folder, folder + m_names[m_names.size() - 2], folder + m_names.back(),
            m_identities.back()};
}

void DoneRenames::pop_back()
{
    m_identities.pop_back();
    m_names.pop_back();
    m_names.pop_back();
    const std::uint32_t folder = m_folderOf.back();
    m_folderOf.pop_back();
    // With indexes 0, 1, 1 the first pop keeps folder 1, the second drops it.
    if (m_folderOf.empty() || m_folderOf.back() != folder)
        m_folders.pop_back();
}

}  // namespace tallywise
