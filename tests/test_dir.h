#pragma once

#include <string>
#include <vector>

namespace tallywise::test {

// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes. Names and contents are bytes.
class TestDir {
public:
    TestDir();
    ~TestDir();
    TestDir(const TestDir&) = delete;
    TestDir& operator=(const TestDir&) = delete;

    const std::string& path() const { return m_path; }
    // path() + "/" + name
    std::string operator/(const std::string& name) const;

    void createFile(const std::string& name, const std::string& content = {}) const;
    void createDir(const std::string& name) const;
    bool exists(const std::string& name) const;
    std::string content(const std::string& name) const;
    // The names in the folder (not recursive), sorted bytewise.
    std::vector<std::string> names(const std::string& subfolder = {}) const;

private:
    std::string m_path;
};

}  // namespace tallywise::test
