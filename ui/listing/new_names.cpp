#include "ui/listing/new_names.h"

#include "engine/number_text.h"
#include "platform/path_style.h"
#include "ui/listing/folder_reads.h"

#include <algorithm>

namespace tallywise {

void NewNames::reset(std::size_t entryCount, std::shared_ptr<const HeldFolder> folder)
{
    m_folder = std::move(folder);
    m_selected.assign(entryCount, false);
    m_forecast.reset();
    forget();
}

void NewNames::setOptions(const RenameOptions& options)
{
    m_options = options;
    forget();
}

namespace {

std::size_t EntryOf(std::size_t row, const NewNames::Rows& rows)
{
    return rows.empty() ? row : rows[row];
}

}  // namespace

void NewNames::setSelected(std::size_t first, std::size_t last, bool selected, const Rows& rows)
{
    if (first > last || last >= m_selected.size())
        return;
    for (std::size_t row = first; row <= last; ++row)
        m_selected[EntryOf(row, rows)] = selected;
    forget();
}

void NewNames::forget()
{
    if (m_lines && m_forecast)
        m_forecast->Rewind();
    m_lines.reset();
    m_rowOfRank.clear();
    m_nextRow = 0;
    m_refused = false;
}

std::optional<PreviewLines::Line> NewNames::lineAt(std::size_t row,
                                                   const std::vector<FileEntry>& entries,
                                                   const Rows& rows)
{
    if (row >= m_selected.size() || row >= entries.size() || !m_selected[EntryOf(row, rows)] ||
        !m_options || !m_folder || m_refused)
        return std::nullopt;
    if (!m_lines) {
        try {
            if (!m_forecast)
                m_forecast.emplace(m_folder);
            // Companions number each file by its shot among all the selected.
            std::vector<std::string_view> names;
            if (m_options->NumberCompanions) {
                for (std::size_t r = 0; r < m_selected.size(); ++r) {
                    if (m_selected[EntryOf(r, rows)])
                        names.push_back(entries[EntryOf(r, rows)].ShownName);
                }
            }
            m_lines = std::make_unique<PreviewLines>(*m_options, *m_forecast, HostPathStyle(),
                                                     std::move(names));
        } catch (const InvalidFloatingPointOperation&) {
            // A number the engine cannot convert: Preview shows its error, the list no names.
            m_refused = true;
            return std::nullopt;
        }
    }
    for (; m_nextRow <= row; ++m_nextRow) {
        const std::size_t entry = EntryOf(m_nextRow, rows);
        if (!m_selected[entry])
            continue;
        m_lines->Add(entries[entry].FullPath);
        m_rowOfRank.push_back(m_nextRow);
    }
    const auto rank = std::lower_bound(m_rowOfRank.begin(), m_rowOfRank.end(), row);
    return (*m_lines)[static_cast<std::size_t>(rank - m_rowOfRank.begin())];
}

}  // namespace tallywise
