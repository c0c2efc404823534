#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tallywise {

// Lines of text, each without a line break, kept end to end in one buffer: a million
// short lines cost a few allocations instead of a million, and little more memory than
// their text.
class ReportLines {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const ReportLines* lines, std::size_t at) : m_lines(lines), m_at(at) { }
        std::string_view operator*() const { return (*m_lines)[m_at]; }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const const_iterator was = *this;
            ++m_at;
            return was;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }

    private:
        const ReportLines* m_lines = nullptr;
        std::size_t m_at = 0;
    };
    using value_type = std::string_view;
    using iterator = const_iterator;

    ReportLines() = default;
    ReportLines(std::initializer_list<std::string_view> lines);

    std::size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    std::string_view operator[](std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : m_ends[i - 1];
        return std::string_view(m_text.data() + begin, m_ends[i] - begin);
    }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Room for lineCount more lines of textBytes more bytes in all, made at once.
    void Reserve(std::size_t lineCount, std::size_t textBytes);
    void push_back(std::string_view line);
    // Adds lines [from, end) of lines.
    void Append(const ReportLines& lines, std::size_t from);

    // The lines as strings of their own.
    operator std::vector<std::string>() const { return {begin(), end()}; }
    bool operator==(const std::vector<std::string>& lines) const;

private:
    void MakeRoom(std::size_t textBytes);

    std::vector<char> m_text;
    std::vector<std::size_t> m_ends;  // where each line's text ends in m_text
};

}  // namespace tallywise
