/*
 * Holds the parts of TestDir that need only the standard library; listing a folder goes through
 * ForEachEntryName, which each system supplies.
 */
#include "tests/test_dir.h"

#include "tests/test_dir_entries.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tallywise::test {

void TestDir::createFile(const std::string& name, const std::string& content) const
{
    // Binary mode keeps the bytes as given; text mode on Windows would write "\n" as "\r\n".
    std::ofstream out(*this / name, std::ios::binary);
    out << content;
    if (!out)
        throw std::runtime_error("cannot create " + name);
}

std::string TestDir::content(const std::string& name) const
{
    // A file that cannot be opened reads as empty, just like an empty one; exists() tells them
    // apart.
    std::ifstream in(*this / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> TestDir::names(const std::string& subfolder) const
{
    std::vector<std::string> result;
    ForEachEntryName(subfolder.empty() ? m_path : *this / subfolder,
                     [&result](const std::string& name) { result.push_back(name); });
    std::sort(result.begin(), result.end());
    return result;
}

std::string ErrorText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

}  // namespace tallywise::test
