#pragma once

// A FAT volume made for a test and mounted through FUSE (fusefat) at "fat" in the test's
// folder: a file system that refuses both the no-replace flag and hard links, finds names
// without regard to case and gives no file handles.
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace tallywise::test {

// The full path of program, looked up in PATH and the system folders; empty when absent.
inline std::string FindProgram(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(std::string(path ? path : "") + ":/usr/sbin:/sbin:/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + program;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

// Runs a program with its output thrown away and answers its exit status.
inline int RunQuietly(const std::vector<std::string>& command)
{
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& argument : command)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

class FatVolume : public testing::Test {
protected:
    void SetUp() override
    {
        if (access("/dev/fuse", R_OK | W_OK) != 0)
            GTEST_SKIP() << "/dev/fuse is missing or closed to this user: no FUSE volume mounts";
        const std::string mkfs = FindProgram("mkfs.fat");
        m_fusefat = FindProgram("fusefat");
        m_fusermount = FindProgram("fusermount");
        if (m_fusermount.empty())
            m_fusermount = FindProgram("fusermount3");
        if (mkfs.empty() || m_fusefat.empty() || m_fusermount.empty())
            GTEST_SKIP() << "mkfs.fat, fusefat or fusermount is missing (Debian packages "
                            "dosfstools, fusefat): no FAT volume mounts";
        m_dir.createDir("fat");
        ASSERT_EQ(RunQuietly({mkfs, "-C", m_dir / "fat.img", "4096"}), 0) << "mkfs.fat failed";
        ASSERT_NO_FATAL_FAILURE(mount("rw+"));
    }

    void TearDown() override
    {
        if (m_mounted) {
            EXPECT_EQ(RunQuietly({m_fusermount, "-u", m_dir / "fat"}), 0)
                << "the FAT volume stays mounted";
        }
    }

    // Mounts the volume again read-only: what is on it stays, and nothing more can change.
    void remountReadOnly()
    {
        ASSERT_EQ(RunQuietly({m_fusermount, "-u", m_dir / "fat"}), 0);
        m_mounted = false;
        ASSERT_NO_FATAL_FAILURE(mount("ro"));
    }

    std::string onVolume(const std::string& name) const { return m_dir / ("fat/" + name); }

    TestDir m_dir;
    std::string m_fusermount;
    bool m_mounted = false;

private:
    void mount(const char* options)
    {
        ASSERT_EQ(RunQuietly({m_fusefat, "-o", options, m_dir / "fat.img", m_dir / "fat"}), 0)
            << "fusefat could not mount the FAT image";
        m_mounted = true;
    }

    std::string m_fusefat;
};

}  // namespace tallywise::test
