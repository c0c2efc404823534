#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tallywise::test {

// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes, also where a test made entries read-only, hidden or system.
// Names and contents are bytes; paths use the host's separator ("/", or "\" on Windows).
class TestDir {
public:
    TestDir();
    ~TestDir();
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;

    const std::string& path() const { return m_path; }
    // path() + separator + name
    std::string operator/(const std::string& name) const;

    void createFile(const std::string& name, const std::string& content = {}) const;
    void createDir(const std::string& name) const;
    // A symbolic link called name that leads to target (taken as it is, relative or not).
    void createLink(const std::string& target, const std::string& name) const;
    bool exists(const std::string& name) const;
    std::string content(const std::string& name) const;
    // The names in the folder (not recursive), sorted bytewise.
    std::vector<std::string> names(const std::string& subfolder = {}) const;

private:
    std::string m_path;
};

// The what() of the std::runtime_error that action raises; "no error" when it raises none.
std::string ErrorText(const std::function<void()>& action);

}  // namespace tallywise::test
