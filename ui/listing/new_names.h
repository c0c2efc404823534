#pragma once

#include "engine/preview_lines.h"
#include "platform/rename_forecast.h"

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
// only as far as the rows asked for. A line turns on every rename before it in list order, so
// asking for a row forecasts the selected rows above it that are not forecast yet, once; a
// change of the options, the selection, the order or the entries forgets them all. The
// folder's names are read once for each read of the entries, and the forecast rewound after
// a change. Rows stand in list order: rows holds the entries' indices in that order (empty:
// the entries' own order); the selection is kept by entry, so it follows an order.
class NewNames {
public:
    using Rows = std::vector<std::uint32_t>;

    // The entries read in folder, none selected.
    void reset(std::size_t entryCount, std::shared_ptr<const HeldFolder> folder);
    void setOptions(const RenameOptions& options);
    // The rows stand in another order.
    void setOrder() { forget(); }
    // Rows first to last (inclusive) selected or not.
    void setSelected(std::size_t first, std::size_t last, bool selected, const Rows& rows);

    // The line of row among entries, nothing when it is not selected or no options are set,
    // or when its line cannot be made (a number the engine refuses, which Preview tells).
    std::optional<PreviewLines::Line> lineAt(std::size_t row,
                                             const std::vector<FileEntry>& entries,
                                             const Rows& rows);

private:
    void forget();

    std::shared_ptr<const HeldFolder> m_folder;
    std::optional<RenameOptions> m_options;
    std::vector<bool> m_selected;
    // The lines forecast so far: the selected rows above m_nextRow, in order.
    std::optional<RenameForecast> m_forecast;  // made at the first line after a read
    std::unique_ptr<PreviewLines> m_lines;
    std::vector<std::size_t> m_rowOfRank;
    std::size_t m_nextRow = 0;
    bool m_refused = false;  // the options cannot be converted
};

}  // namespace tallywise
