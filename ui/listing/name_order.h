#pragma once

#include "ui/rules/name_encoding.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallywise {

// The names kept from one folder read, in one block of bytes: a million names cost one
// allocation instead of a million.
class NameTable {
public:
    void add(std::string_view name, std::uint32_t copies)
    {
        m_spans.push_back({m_bytes.size(), static_cast<std::uint32_t>(name.size()), copies});
        m_bytes.append(name);
        m_totalCopies += copies;
    }
    std::size_t size() const { return m_spans.size(); }
    std::size_t totalCopies() const { return m_totalCopies; }
    std::string_view name(std::size_t i) const
    {
        return std::string_view(m_bytes).substr(m_spans[i].begin, m_spans[i].length);
    }
    std::uint32_t copies(std::size_t i) const { return m_spans[i].copies; }
    QString shownText(std::size_t i) const { return DecodedText(name(i)); }

private:
    struct Span {
        std::size_t begin;
        std::uint32_t length;
        std::uint32_t copies;
    };
    std::string m_bytes;
    std::vector<Span> m_spans;
    std::size_t m_totalCopies = 0;
};

// The indices of names in ascending order of their shown text compared without regard to
// case under the user's collation setting (CollationLocale); names the collator finds
// equal ("a" and "A") follow their bytes, so the order is always the same.
std::vector<std::uint32_t> CollatedOrder(const NameTable& names);

}  // namespace tallywise
