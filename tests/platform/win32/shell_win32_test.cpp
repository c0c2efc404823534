#include "platform/com_guard.h"
#include "platform/open_document.h"
#include "platform/own_executable.h"
#include "platform/path_style.h"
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

// The tests' own document type, opened by command, removed when the object goes. It is
// registered under HKEY_LOCAL_MACHINE, the classes Wine's shell reads; that needs write
// access there (Wine gives it; on Windows, an administrator), and valid() says whether
// that worked.
class DocumentType {
public:
    DocumentType(const std::string& extension, const std::string& command)
        : m_extension(kClasses + extension)
    {
        m_valid = SetDefault(m_extension, kProgram) &&
            SetDefault(kClasses + kProgram + "\\shell\\open\\command", command);
    }
    ~DocumentType()
    {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_extension.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, m_extension.c_str());
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, (kClasses + kProgram).c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, (kClasses + kProgram).c_str());
    }
    DocumentType(const DocumentType&) = delete;
    DocumentType& operator=(const DocumentType&) = delete;

    bool valid() const { return m_valid; }

private:
    static bool SetDefault(const std::string& key, const std::string& value)
    {
        return RegSetKeyValueA(HKEY_LOCAL_MACHINE, key.c_str(), nullptr, REG_SZ, value.c_str(),
                               static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    }

    static inline const std::string kClasses = "SOFTWARE\\Classes\\";
    static inline const std::string kProgram = "Tallywise.TestDocument";
    std::string m_extension;
    bool m_valid = false;
};

// The folder of path, up to and with the separator before its final name.
std::string FolderOf(const std::string& path)
{
    return std::string(tallywise::FolderThroughLastSeparator(path, tallywise::HostPathStyle()));
}

std::string RecorderPath()
{
    return FolderOf(tallywise::OwnExecutablePath()) + "argument_recorder.exe";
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
    const std::string name(tallywise::NameAfterLastSeparator(path, tallywise::HostPathStyle()));
    EXPECT_EQ(name, "platform_win32_tests.exe");
    EXPECT_EQ(name.substr(name.rfind('.')), ".exe");
    const std::string folder = FolderOf(path);
    ASSERT_GE(folder.size(), 3u) << path;
    EXPECT_EQ(folder.substr(1, 2), ":\\") << path;
    EXPECT_EQ(folder.back(), '\\') << path;
    EXPECT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
}

// The page reaches the program as one argument, blanks and all, and the program runs in
// the folder it was given.
TEST(StartProgramWin32, HandsTheDocumentOverAsOneArgumentInTheGivenFolder)
{
    const std::string recorder = RecorderPath();
    TestDir dir;
    dir.createDir("program folder");
    const std::string page = dir / "program folder\\about.html";

    tallywise::StartProgram(recorder, page, dir.path());

    ASSERT_TRUE(WaitForFile(dir, "arguments.txt")) << recorder;
    const std::vector<std::string> expected = {page, dir.path()};
    EXPECT_EQ(Lines(dir.content("arguments.txt")), expected);
}

// The shell starts the program of the document's type with the document in the given
// folder, and answers false when it has nothing to start.
TEST(OpenDocumentWin32, StartsTheAssociatedProgramOrAnswersFalse)
{
    const DocumentType type(".tallywise-page", "\"" + RecorderPath() + "\" \"%1\"");
    if (!type.valid())
        GTEST_SKIP() << "no write access to HKEY_LOCAL_MACHINE for the test document type";
    TestDir dir;
    dir.createDir("page folder");
    const std::string page = dir / "page folder\\about.tallywise-page";
    dir.createFile("page folder\\about.tallywise-page");
    dir.createFile("unknown.tallywise-none");

    EXPECT_TRUE(tallywise::OpenDocument(page, dir.path()));
    ASSERT_TRUE(WaitForFile(dir, "arguments.txt"));
    const std::vector<std::string> expected = {page, dir.path()};
    EXPECT_EQ(Lines(dir.content("arguments.txt")), expected);

    EXPECT_FALSE(tallywise::OpenDocument(dir / "unknown.tallywise-none", dir.path()));
    EXPECT_FALSE(tallywise::OpenDocument(dir / "missing.tallywise-page", dir.path()));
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
