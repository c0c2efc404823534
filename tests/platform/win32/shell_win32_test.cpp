#include "engine/path_parts.h"
#include "platform/com_guard.h"
#include "platform/own_executable.h"
#include "platform/start_program.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <windows.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using tallywise::test::TestDir;

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool WaitForFile(const TestDir& dir, const std::string& name)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!dir.exists(name)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace

TEST(OwnExecutableWin32, IsTheFullPathOfThisProgram)
{
    const std::string path = tallywise::OwnExecutablePath();
    const tallywise::PathStyle style = tallywise::HostPathStyle();
    EXPECT_EQ(tallywise::NamePart(path, style), "platform_win32_tests.exe");
    EXPECT_EQ(tallywise::ExtensionPart(path, style), ".exe");
    const std::string folder(tallywise::FolderPart(path, style));
    ASSERT_GE(folder.size(), 3u) << path;
    EXPECT_EQ(folder.substr(1, 2), ":\\") << path;
    EXPECT_EQ(folder.back(), '\\') << path;
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
}

// The page reaches the program as one argument, blanks and all, and the program runs in
// the folder it was given.
TEST(StartProgramWin32, HandsTheDocumentOverAsOneArgumentInTheGivenFolder)
{
    const tallywise::PathStyle style = tallywise::HostPathStyle();
    const std::string recorder =
        std::string(tallywise::FolderPart(tallywise::OwnExecutablePath(), style)) +
        "argument_recorder.exe";
    TestDir dir;
    dir.createDir("program folder");
    const std::string page = dir / "program folder\\about.html";

    tallywise::StartProgram(recorder, page, dir.path());

    ASSERT_TRUE(WaitForFile(dir, "arguments.txt")) << recorder;
    const std::vector<std::string> expected = {page, dir.path()};
    EXPECT_EQ(Lines(dir.content("arguments.txt")), expected);
}

// Entered as a single-threaded apartment, the thread refuses a multi-threaded one until
// the guard has left COM again.
TEST(ComGuardWin32, HoldsTheThreadInASingleThreadedApartment)
{
    std::thread([] {
        {
            const tallywise::ComGuard guard;
            EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
        }
        const HRESULT entered = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        EXPECT_EQ(entered, S_OK);
        if (SUCCEEDED(entered))
            CoUninitialize();
    }).join();
}
