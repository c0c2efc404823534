#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tallywise {

// Lines of text, each without a line break, kept end to end in one buffer: a million
// short lines cost a few allocations instead of a million, and little more memory than
// their text.
class ReportLines {
public:
    ReportLines() = default;
    ReportLines(std::initializer_list<std::string_view> lines);

    std::size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    // Line i as a string of its own, which stays whatever becomes of the lines.
    std::string operator[](std::size_t i) const { return std::string(LineView(i)); }
    std::string back() const { return (*this)[size() - 1]; }

    // Calls visit(line) with each line from index from on, in order, as a view into the
    // lines' one buffer: valid during that call only, so nothing is copied.
    template <typename Visit> void ForEachLine(std::size_t from, Visit&& visit) const
    {
        for (std::size_t i = from; i < size(); ++i)
            visit(LineView(i));
    }

    // Room for lineCount more lines of textBytes more bytes in all, made at once.
    void Reserve(std::size_t lineCount, std::size_t textBytes);
    void push_back(std::string_view line);
    void pop_back();
    // Adds lines [from, to) of lines.
    void Append(const ReportLines& lines, std::size_t from, std::size_t to);

private:
    std::string_view LineView(std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : m_ends[i - 1];
        return std::string_view(m_text.data() + begin, m_ends[i] - begin);
    }
    void MakeRoom(std::size_t textBytes);

    std::vector<char> m_text;
    std::vector<std::size_t> m_ends;  // where each line's text ends in m_text
};

}  // namespace tallywise
