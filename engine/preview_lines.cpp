#include "engine/preview_lines.h"

#include "engine/number_text.h"

#include <utility>

namespace tallywise {

PreviewLines::PreviewLines(const RenameOptions& options, RenameOperation forecast,
                           const PathStyle& style, std::vector<std::string_view> names)
    : m_options(options), m_style(style), m_forecast(std::move(forecast)),
      m_start(Low32(TruncateToInt64(m_options.StartNumber))),
      m_step(Low32(TruncateToInt64(m_options.Step))),
      m_file(m_options, DigitCountFrom(m_options.NumberOfDigits), m_style),
      m_foreseen(m_options, DigitCountFrom(m_options.NumberOfDigits), m_style)
{
    if (m_options.NumberCompanions) {
        m_names = std::move(names);
        m_places = CompanionPlacesOfNames(m_names, m_style);
    }
}

FileNumber PreviewLines::NumberOf(std::size_t rank) const
{
    if (m_places.empty())
        return {ShotNumber(m_start, m_step, rank), false, {}};
    return ShotFileNumber(m_start, m_step, m_places, rank,
                          [this](std::size_t photo) { return m_names[photo]; });
}

void PreviewLines::Add(const std::string& fullPath)
{
    const FileRename::Outcome outcome = m_file.Run(fullPath, NumberOf(size()), m_forecast);
    m_lines.push_back(m_file.Line());
    m_shownNewSizes.push_back(m_file.ShownNewSize());
    m_markStarts.push_back(m_file.MarkStart());
    m_outcomes.push_back(outcome);
}

PreviewLines::Line PreviewLines::Foreseen(std::size_t rank, const std::string& fullPath)
{
    static const RenameOperation done = [](const std::string&, const std::string&) {
        return RenameResult{true, {}, false};
    };
    const FileRename::Outcome outcome = m_foreseen.Run(fullPath, NumberOf(rank), done);
    return {m_foreseen.Line(), m_foreseen.ShownNewSize(), m_foreseen.MarkStart(), outcome};
}

PreviewLines::Line PreviewLines::operator[](std::size_t rank) const
{
    return {m_lines.View(rank), m_shownNewSizes[rank], m_markStarts[rank], m_outcomes[rank]};
}

}  // namespace tallywise
