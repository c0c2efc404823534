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
    m_rewindDue = false;
    m_rowsToRewind = 0;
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
    // Rewound where it is asked next, so that a change shows the names in sight first: a
    // rewind takes back every rename forecast, which for a long list takes a while.
    if (m_lines && m_forecast) {
        m_rewindDue = true;
        m_rowsToRewind += m_rowOfRank.size();
    }
    m_lines.reset();
    m_rowOfRank.clear();
    m_nextRow = 0;
    m_wantedRow.reset();
    m_countedRow = 0;
    m_countedRank = 0;
    m_refused = false;
}

bool NewNames::makeLines(const std::vector<FileEntry>& entries, const Rows& rows)
{
    if (m_lines)
        return true;
    if (m_refused)
        return false;
    try {
        if (!m_forecast)
            m_forecast.emplace(m_folder);
        // Companions number each file by its shot among all the selected.
        std::vector<std::string_view> names;
        if (m_options->NumberCompanions) {
            for (std::size_t row = 0; row < m_selected.size(); ++row) {
                if (m_selected[EntryOf(row, rows)])
                    names.push_back(entries[EntryOf(row, rows)].ShownName);
            }
        }
        m_lines = std::make_unique<PreviewLines>(*m_options, *m_forecast, HostPathStyle(),
                                                 std::move(names));
    } catch (const InvalidFloatingPointOperation&) {
        // A number the engine cannot convert: Preview shows its error, the list no names.
        m_refused = true;
        return false;
    }
    return true;
}

void NewNames::forecastTo(std::size_t row, const std::vector<FileEntry>& entries, const Rows& rows)
{
    if (m_rewindDue) {
        m_forecast->Rewind();
        m_rewindDue = false;
        m_rowsToRewind = 0;
    }
    for (; m_nextRow <= row; ++m_nextRow) {
        const std::size_t entry = EntryOf(m_nextRow, rows);
        if (!m_selected[entry])
            continue;
        m_lines->Add(entries[entry].FullPath);
        m_rowOfRank.push_back(m_nextRow);
    }
}

std::size_t NewNames::rankOf(std::size_t row, const Rows& rows)
{
    // From the forecast's end, or from the row counted last where that is nearer.
    std::size_t from = m_nextRow;
    std::size_t rank = m_rowOfRank.size();
    if (m_countedRow > from && m_countedRow <= row) {
        from = m_countedRow;
        rank = m_countedRank;
    }
    for (; from < row; ++from)
        rank += m_selected[EntryOf(from, rows)] ? 1 : 0;
    m_countedRow = row;
    m_countedRank = rank;
    return rank;
}

std::optional<NewNames::Shown>
NewNames::lineAt(std::size_t row, const std::vector<FileEntry>& entries, const Rows& rows)
{
    if (row >= m_selected.size() || row >= entries.size() || !m_selected[EntryOf(row, rows)] ||
        !m_options || !m_folder || !makeLines(entries, rows))
        return std::nullopt;
    // The rows a view shows at once are forecast at once where few rows lie between them
    // and the forecast's end, and few renames are to be taken back first: a change in the top
    // of a list shows its marks with its names.
    constexpr std::size_t kForecastAtOnce = 2000;
    if (row >= m_nextRow && row - m_nextRow < kForecastAtOnce && m_rowsToRewind < kForecastAtOnce)
        forecastTo(row, entries, rows);
    if (row < m_nextRow) {
        const auto rank = std::lower_bound(m_rowOfRank.begin(), m_rowOfRank.end(), row);
        return Shown{(*m_lines)[static_cast<std::size_t>(rank - m_rowOfRank.begin())], true};
    }
    m_wantedRow = std::max(m_wantedRow.value_or(0), row);
    return Shown{m_lines->Foreseen(rankOf(row, rows), entries[EntryOf(row, rows)].FullPath), false};
}

bool NewNames::forecastOn(const std::vector<FileEntry>& entries, const Rows& rows,
                          std::chrono::steady_clock::duration budget)
{
    if (!forecastPending() || !m_lines)
        return false;
    const auto until = std::chrono::steady_clock::now() + budget;
    constexpr std::size_t kRowsBetweenClocks = 256;
    while (m_nextRow <= *m_wantedRow && std::chrono::steady_clock::now() < until)
        forecastTo(std::min(*m_wantedRow, m_nextRow + kRowsBetweenClocks), entries, rows);
    return forecastPending();
}

}  // namespace tallywise
