#pragma once

#include "engine/preview_lines.h"
#include "platform/rename_forecast.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallywise {

class HeldFolder;
struct FileEntry;

// The new name a Preview would give each selected entry of the list, now, with its mark
// where Apply would refuse it or only Apply can tell: a Preview's lines (PreviewLines), made
// only as far as the rows asked for. A line's mark turns on every rename before it in list
// order, so it is forecast once the selected rows above it are: a row near those forecast
// already is forecast when it is asked for; a row further down is first foreseen from its
// rank alone (its name, without a mark that turns on the disk) and forecast by forecastOn,
// a slice at a time. A change of the options, the selection, the order or the entries
// forgets them all. The folder's names are read once for each read of the entries, and the
// forecast rewound after a change. Rows stand in list order: rows holds the entries' indices
// in that order (empty: the entries' own order); the selection is kept by entry, so it
// follows an order.
class NewNames {
public:
    using Rows = std::vector<std::uint32_t>;
    struct Shown {
        PreviewLines::Line line;
        bool forecast;  // false: foreseen, its mark still to come
    };

    // The entries read in folder, none selected.
    void reset(std::size_t entryCount, std::shared_ptr<const HeldFolder> folder);
    void setOptions(const RenameOptions& options);
    // The rows stand in another order.
    void setOrder() { forget(); }
    // Rows first to last (inclusive) selected or not.
    void setSelected(std::size_t first, std::size_t last, bool selected, const Rows& rows);

    // The line of row among entries, nothing when it is not selected or no options are set,
    // or when its line cannot be made (a number the engine refuses, which Preview tells).
    // Valid until the next call.
    std::optional<Shown> lineAt(std::size_t row, const std::vector<FileEntry>& entries,
                                const Rows& rows);
    // Forecasts on towards the furthest row asked for that was only foreseen, for about
    // budget; whether rows are left to forecast.
    bool forecastOn(const std::vector<FileEntry>& entries, const Rows& rows,
                    std::chrono::steady_clock::duration budget);
    bool forecastPending() const { return m_wantedRow && *m_wantedRow >= m_nextRow; }

private:
    void forget();
    // Makes the lines for the options after a change; false when they cannot be made.
    bool makeLines(const std::vector<FileEntry>& entries, const Rows& rows);
    // Forecasts the selected rows up to row (inclusive).
    void forecastTo(std::size_t row, const std::vector<FileEntry>& entries, const Rows& rows);
    // The rank of row among the selected rows in list order.
    std::size_t rankOf(std::size_t row, const Rows& rows);

    std::shared_ptr<const HeldFolder> m_folder;
    std::optional<RenameOptions> m_options;
    std::vector<bool> m_selected;  // by entry
    // The lines forecast so far: the selected rows above m_nextRow, in order.
    std::optional<RenameForecast> m_forecast;  // made at the first line after a read
    std::unique_ptr<PreviewLines> m_lines;
    std::vector<std::size_t> m_rowOfRank;
    std::size_t m_nextRow = 0;
    std::optional<std::size_t> m_wantedRow;  // the furthest row foreseen, to forecast
    // A row whose rank was counted, and that rank, so that the rows in sight count on from it.
    std::size_t m_countedRow = 0;
    std::size_t m_countedRank = 0;
    bool m_refused = false;  // the options cannot be converted
    bool m_rewindDue = false;  // the forecast foresaw renames of lines forgotten since
    std::size_t m_rowsToRewind = 0;  // how many, which a rewind takes back one by one
};

}  // namespace tallywise
