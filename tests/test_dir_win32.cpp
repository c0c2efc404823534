/*
 * Implements the test folder with Win32 calls. The constructor claims a new folder, the other
 * methods build their paths from it, and the destructor removes the tree by a recursion between
 * RemoveAll and ForEachEntryName.
 */
#include "tests/test_dir.h"

#include "tests/test_dir_entries.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

namespace tallywise::test {
namespace {

// Removes path and everything in it, whatever attributes a test gave them.
void RemoveAll(const std::string& path)
{
    // Comes first because Windows refuses to delete a read-only entry. A folder remains a folder
    // under FILE_ATTRIBUTE_NORMAL, so the test below still recognises it.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        // RemoveDirectoryA takes only an empty folder, so the contents go first.
        ForEachEntryName(path, [&path](const std::string& name) { RemoveAll(path + "\\" + name); });
        RemoveDirectoryA(path.c_str());
    } else {
        DeleteFileA(path.c_str());
    }
}

}  // namespace

TestDir::TestDir()
{
    char temp[MAX_PATH + 1];
    const DWORD length = GetTempPathA(sizeof temp, temp);
    // When the buffer is too small the call answers the size it needs, so a length above MAX_PATH
    // means temp holds no path.
    if (length == 0 || length > MAX_PATH)
        throw std::runtime_error("cannot find the temporary folder");
    const std::string base =
        std::string(temp, length) + "tallywise-test-" + std::to_string(GetCurrentProcessId()) + "-";
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        // CreateDirectoryA fails on a name already in use, so success means the folder is new.
        // Otherwise the next number is tried: a tick count of 5000 gives 5000, 5001 and so on.
        const std::string candidate = base + std::to_string(GetTickCount() + attempt);
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TestDir::~TestDir()
{
    RemoveAll(m_path);
}

std::string TestDir::operator/(const std::string& name) const
{
    return m_path + "\\" + name;
}

void TestDir::createDir(const std::string& name) const
{
    std::string path = m_path;
    std::size_t start = 0;
    // Each level in turn, as name may hold several.
    while (start <= name.size()) {
        // Without a further separator, npos is cut down to the name's length. For "a/b" the first
        // round ends at 1 and creates "a", the second starts at 2, ends at 3 and creates "a\b",
        // and start 4 ends the loop.
        const std::size_t end = std::min(name.find_first_of("\\/", start), name.size());
        path += "\\" + name.substr(start, end - start);
        if (!CreateDirectoryA(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot create " + name);
        start = end + 1;
    }
}

void TestDir::createLink(const std::string& target, const std::string& name) const
{
    // Windows keeps file links and folder links apart, so the kind must be known when the link is
    // made; 1 asks for a folder link.
    const DWORD flags =
        (GetFileAttributesA((*this / target).c_str()) & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
    if (!CreateSymbolicLinkA((*this / name).c_str(), target.c_str(), flags))
        throw std::runtime_error("cannot link " + name);
}

bool TestDir::exists(const std::string& name) const
{
    return GetFileAttributesA((*this / name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void ForEachEntryName(const std::string& folder,
                      const std::function<void(const std::string&)>& visit)
{
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    // A folder that cannot be searched yields no names and raises no error.
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..")
            visit(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

}  // namespace tallywise::test
