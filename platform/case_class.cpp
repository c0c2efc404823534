#include "platform/case_class.h"

namespace tallywise {
namespace {

bool Folds(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

}  // namespace

std::string CaseClassOf(std::string_view name)
{
    std::string kind;
    kind.reserve(name.size());
    for (const char c : name) {
        if (!Folds(c))
            kind.push_back(c);
        else if (kind.empty() || kind.back() != '*')
            kind.push_back('*');
    }
    return kind;
}

bool IsAscii(std::string_view name)
{
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

}  // namespace tallywise
