#include "engine/packed_strings.h"

namespace tallywise {

PackedStrings::PackedStrings(std::initializer_list<std::string_view> strings)
{
    for (const std::string_view string : strings)
        push_back(string);
}

void PackedStrings::Reserve(std::size_t count, std::size_t textBytes)
{
    m_ends.reserve(m_ends.size() + count);
    m_text.reserve(m_text.size() + textBytes);
}

// Grows the text by an eighth at a time, not twice over as a vector would: a report
// reserved for its lines and then longer by a few refusals keeps no half-empty buffer.
void PackedStrings::MakeRoom(std::size_t textBytes)
{
    if (m_text.capacity() - m_text.size() < textBytes)
        m_text.reserve(m_text.capacity() + m_text.capacity() / 8 + textBytes);
}

void PackedStrings::push_back(std::string_view string)
{
    MakeRoom(string.size());
    m_text.insert(m_text.end(), string.begin(), string.end());
    m_ends.push_back(m_text.size());
}

void PackedStrings::pop_back()
{
    m_ends.pop_back();
    m_text.resize(m_ends.empty() ? 0 : m_ends.back());
}

void PackedStrings::Append(const PackedStrings& strings, std::size_t from, std::size_t to)
{
    if (from >= to)
        return;
    const std::size_t begin = from == 0 ? 0 : strings.m_ends[from - 1];
    const std::size_t textEnd = strings.m_ends[to - 1];
    MakeRoom(textEnd - begin);
    const std::size_t end = m_text.size();
    m_text.insert(m_text.end(), strings.m_text.begin() + static_cast<std::ptrdiff_t>(begin),
                  strings.m_text.begin() + static_cast<std::ptrdiff_t>(textEnd));
    for (std::size_t i = from; i < to; ++i)
        m_ends.push_back(end + (strings.m_ends[i] - begin));
}

}  // namespace tallywise
