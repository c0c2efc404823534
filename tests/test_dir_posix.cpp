/*
 * Implements the test folder with std::filesystem and POSIX calls, and runs test bodies in a
 * forked child without root's rights. The child's result travels back only as its exit status.
 */
#include "tests/test_dir.h"

#include "tests/test_dir_entries.h"

#include <filesystem>
#include <grp.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tallywise::test {

namespace fs = std::filesystem;

TestDir::TestDir()
{
    // mkdtemp replaces the X's in place and creates the folder in the same step, so the string
    // must be writable and holds the final path afterwards.
    std::string pattern = (fs::temp_directory_path() / "tallywise-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TestDir::~TestDir()
{
    std::error_code ignored;
    // Give back write access that a test took away, so everything can be removed.
    for (auto it = fs::recursive_directory_iterator(m_path, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        // The mode is restored before the iterator moves on, as that step opens the folder. Links
        // are left out because chmod would follow them and change the target.
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            chmod(it->path().c_str(), 0755);
    }
    chmod(m_path.c_str(), 0755);
    fs::remove_all(m_path, ignored);
}

std::string TestDir::operator/(const std::string& name) const
{
    return m_path + "/" + name;
}

void TestDir::createDir(const std::string& name) const
{
    fs::create_directories(*this / name);
}

void TestDir::createLink(const std::string& target, const std::string& name) const
{
    fs::create_symlink(target, *this / name);
}

bool TestDir::exists(const std::string& name) const
{
    std::error_code ignored;
    // Looks at the entry itself, so a link whose target is gone still exists.
    return fs::symlink_status(*this / name, ignored).type() != fs::file_type::not_found;
}

void ForEachEntryName(const std::string& folder,
                      const std::function<void(const std::string&)>& visit)
{
    for (const auto& entry : fs::directory_iterator(folder))
        visit(entry.path().filename().string());
}

pid_t StartUnprivileged(const std::function<int()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        // The user goes last: once root is given up, the process may no longer change its groups.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
             setresuid(65534, 65534, 65534) != 0))
            _exit(100);
        // _exit leaves out the exit handlers and stream flushing the child inherited, which belong
        // to the parent.
        _exit(body());
    }
    return child;
}

int WaitForChild(pid_t child)
{
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return 101;
    // Only the low 8 bits of the child's answer arrive, so 256 would read as 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

int RunUnprivileged(const std::function<int()>& body)
{
    return WaitForChild(StartUnprivileged(body));
}

}  // namespace tallywise::test
