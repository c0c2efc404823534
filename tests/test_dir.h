#pragma once

#include <sys/types.h>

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

// Starts body in a forked child that has given up root (user and group 65534, no other
// groups) and so its right to ignore permissions; the child exits with body's answer, or
// 100 when it could not give up root.
pid_t StartUnprivileged(const std::function<int()>& body);

// Waits for the child and answers its exit status; 101 when it did not exit.
int WaitForChild(pid_t child);

// Runs body unprivileged as above and answers the child's exit status.
int RunUnprivileged(const std::function<int()>& body);

// The what() of the std::runtime_error that action raises; "no error" when it raises none.
std::string ErrorText(const std::function<void()>& action);

}  // namespace tallywise::test
