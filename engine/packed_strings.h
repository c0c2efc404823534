#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tallywise {

// Strings kept end to end in one buffer: a million short ones (a report's lines, the names
// of an apply's renames) cost a few allocations instead of a million, and little more
// memory than their text.
class PackedStrings {
public:
    PackedStrings() = default;
    PackedStrings(std::initializer_list<std::string_view> strings);

    std::size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    // String i as one of its own, which stays whatever becomes of the others.
    std::string operator[](std::size_t i) const { return std::string(View(i)); }
    // String i in place, valid until the next change.
    std::string_view View(std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : m_ends[i - 1];
        return std::string_view(m_text.data() + begin, m_ends[i] - begin);
    }
    std::string back() const { return (*this)[size() - 1]; }

    // Calls visit(string) with each string from index from on, in order, as a view into the
    // one buffer: valid during that call only, so nothing is copied.
    template <typename Visit> void ForEach(std::size_t from, Visit&& visit) const
    {
        for (std::size_t i = from; i < size(); ++i)
            visit(View(i));
    }

    // Room for count more strings of textBytes more bytes in all, made at once.
    void Reserve(std::size_t count, std::size_t textBytes);
    void push_back(std::string_view string);
    void pop_back();
    // Adds strings [from, to) of strings.
    void Append(const PackedStrings& strings, std::size_t from, std::size_t to);

private:
    void MakeRoom(std::size_t textBytes);

    std::vector<char> m_text;
    std::vector<std::size_t> m_ends;  // where each string ends in m_text
};

}  // namespace tallywise
