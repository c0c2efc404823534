#include "engine/report_lines.h"

namespace tallywise {

ReportLines::ReportLines(std::initializer_list<std::string_view> lines)
{
    for (const std::string_view line : lines)
        push_back(line);
}

void ReportLines::Reserve(std::size_t lineCount, std::size_t textBytes)
{
    m_ends.reserve(m_ends.size() + lineCount);
    m_text.reserve(m_text.size() + textBytes);
}

// Grows the text by an eighth at a time, not twice over as a vector would: a report
// reserved for its lines and then longer by a few refusals keeps no half-empty buffer.
void ReportLines::MakeRoom(std::size_t textBytes)
{
    if (m_text.capacity() - m_text.size() < textBytes)
        m_text.reserve(m_text.capacity() + m_text.capacity() / 8 + textBytes);
}

void ReportLines::push_back(std::string_view line)
{
    MakeRoom(line.size());
    m_text.insert(m_text.end(), line.begin(), line.end());
    m_ends.push_back(m_text.size());
}

void ReportLines::pop_back()
{
    m_ends.pop_back();
    m_text.resize(m_ends.empty() ? 0 : m_ends.back());
}

void ReportLines::Append(const ReportLines& lines, std::size_t from, std::size_t to)
{
    if (from >= to)
        return;
    const std::size_t begin = from == 0 ? 0 : lines.m_ends[from - 1];
    const std::size_t textEnd = lines.m_ends[to - 1];
    MakeRoom(textEnd - begin);
    const std::size_t end = m_text.size();
    m_text.insert(m_text.end(), lines.m_text.begin() + static_cast<std::ptrdiff_t>(begin),
                  lines.m_text.begin() + static_cast<std::ptrdiff_t>(textEnd));
    for (std::size_t i = from; i < to; ++i)
        m_ends.push_back(end + (lines.m_ends[i] - begin));
}

}  // namespace tallywise
