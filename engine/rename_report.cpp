#include "engine/rename_report.h"

namespace tallywise {

void AppendRefusal(std::string& line, std::string_view reason)
{
    line.append("  (not renamed");
    if (!reason.empty())
        line.append(": ").append(reason);
    line.push_back(')');
}

void AppendUncertainty(std::string& line, std::string_view why)
{
    line.append("  (Apply will tell: ").append(why).push_back(')');
}

std::string RenamedCountLine(std::int32_t renamed)
{
    return std::to_string(renamed) + " file(s) renamed.";
}

std::string NextValueLine(std::int32_t number)
{
    return std::to_string(number) + " next new value.";
}

std::string RenamedBackLine(std::int32_t renamed)
{
    return std::to_string(renamed) + " file(s) renamed back.";
}

}  // namespace tallywise
