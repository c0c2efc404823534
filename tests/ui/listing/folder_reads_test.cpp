#include "ui/listing/folder_reads.h"

#include "ui/listing/collation_locale.h"
#include "ui/rules/name_encoding.h"

#include "engine/path_parts.h"
#include "tests/system_words.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;
using tallywise::FileEntry;
using tallywise::FolderNode;
using tallywise::test::ErrorText;
using tallywise::test::TestDir;

namespace {

std::vector<std::string> ShownNames(const std::vector<FileEntry>& entries)
{
    std::vector<std::string> names;
    for (const FileEntry& entry : entries)
        names.push_back(entry.ShownName);
    return names;
}

}  // namespace

TEST(FolderReads, ListsFilesOnlyWithTheirBytesIntact)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows hides by the hidden and system attributes, not by a leading dot";
#endif
    TestDir dir;
    dir.createFile("plain.txt");
    dir.createFile("\xff\xfe.bin");
    dir.createFile(".hidden.txt");
    dir.createFile("locked.txt");
    fs::permissions(dir / "locked.txt", fs::perms::owner_read);
    dir.createDir("folder.txt");
    dir.createDir(".hidden_dir");
    dir.createLink("folder.txt", "dirlink");
    dir.createLink("plain.txt", "filelink");
    dir.createLink("nowhere", "dangling");

    const std::vector<FileEntry> entries = tallywise::ReadFolderFiles(dir.path(), "*");

    const std::vector<std::string> expected = {"dangling", "filelink", "locked.txt", "plain.txt",
                                               "\xff\xfe.bin"};
    std::vector<std::string> names = ShownNames(entries);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected);
    for (const FileEntry& entry : entries)
        EXPECT_EQ(entry.FullPath, dir.path() + "/" + entry.ShownName);
}

TEST(FolderReads, MaskPatternsMatchLikeTheWindowsFileSearch)
{
    TestDir dir;
    for (const char* name :
         {"alpha.txt", "Beta.TXT", "gamma.md", "readme", "ab.txt", "x.txt", "[x].txt",
          "\xc3\xa9.txt" /* é.txt */, "\xc3\x89LAN.doc" /* ÉLAN.doc */, "\xff\xfe.bin"})
        dir.createFile(name);
    dir.createDir("sub");
    dir.createFile("sub/inner.txt");

    struct Case {
        const char* name;
        QString mask;
        std::vector<std::string> expected;
    };
    // How each pattern matches a name is WildcardMask's table; these need the folder.
    const std::vector<Case> cases = {{"file matched twice is listed twice side by side",
                                      "alpha.*;*A.txt",
                                      {"alpha.txt", "alpha.txt", "Beta.TXT"}},
                                     {"empty mask lists nothing", "", {}},
                                     {"folder separator matches nothing", "sub/*.txt", {}},
                                     {"folders are not listed", "sub*", {}}};
    for (const Case& c : cases)
        EXPECT_EQ(ShownNames(tallywise::ReadFolderFiles(dir.path(), c.mask)), c.expected) << c.name;
    EXPECT_EQ(tallywise::ReadFolderFiles(dir.path(), "*.*").size(), 10u) << "*.* lists every file";
}

// The order follows the user's locale: test main picks US English unless LC_ALL says
// otherwise. Under C and C.UTF-8 Qt compares the case-folded UTF-16 texts, so accented
// letters come after "z".
TEST(FolderReads, FilesAreOrderedByNameIgnoringCaseUnderTheLocale)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows names ignore case, so \"a\" and \"A\" are one file";
#endif
    TestDir dir;
    for (const char* name : {"b", "A", "a", "B", "\xc3\xa4" /* ä */, "z"})
        dir.createFile(name);

    const QString locale = tallywise::CollationLocale().name();
    std::vector<std::string> expected;
    if (locale == "en_US")
        expected = {"A", "a", "\xc3\xa4", "B", "b", "z"};
    else if (locale == "C")
        expected = {"A", "a", "B", "b", "z", "\xc3\xa4"};
    else
        GTEST_SKIP() << "no expected order for the locale " << locale.toStdString();

    EXPECT_EQ(ShownNames(tallywise::ReadFolderFiles(dir.path(), "*")), expected);
    EXPECT_EQ(ShownNames(tallywise::ReadFolderFiles(dir.path(), "*;?")), [&expected] {
        std::vector<std::string> twice;
        for (const std::string& name : expected)
            twice.insert(twice.end(), 2, name);
        return twice;
    }());
}

// Sets an environment variable, or unsets it for nullptr, until the end of the scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_old = qgetenv(name);
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedVariable()
    {
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* m_name;
    std::optional<QByteArray> m_old;
};

// Swedish puts "ä" after "z", US English next to "a"; the messages language has no say.
TEST(FolderReads, OrderFollowsTheCollationSettingNotTheMessagesLanguage)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps the user's locale in its settings, not in the environment";
#endif
    TestDir dir;
    const std::string aUmlaut = tallywise::EncodedBytes(QString::fromUtf16(u"\u00e4"));
    for (const std::string& name : {std::string("z"), aUmlaut, std::string("a")})
        dir.createFile(name);
    const ScopedVariable all("LC_ALL", nullptr);
    const ScopedVariable messages("LC_MESSAGES", "en_US.UTF-8");
    const ScopedVariable lang("LANG", "en_US.UTF-8");
    {
        const ScopedVariable collate("LC_COLLATE", "sv_SE.UTF-8");
        EXPECT_EQ(ShownNames(tallywise::ReadFolderFiles(dir.path(), "*")),
                  (std::vector<std::string>{"a", "z", aUmlaut}));
    }
    {
        const ScopedVariable collate("LC_COLLATE", nullptr);
        const ScopedVariable swedishMessages("LC_MESSAGES", "sv_SE.UTF-8");
        EXPECT_EQ(ShownNames(tallywise::ReadFolderFiles(dir.path(), "*")),
                  (std::vector<std::string>{"a", aUmlaut, "z"}));
    }
}

TEST(FolderReads, PathsJoinWithOneSlashAlsoAtTheRoot)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows paths join with \"\\\" below drive roots";
#endif
    TestDir dir;
    dir.createFile("x.txt");
    const std::vector<FileEntry> entries = tallywise::ReadFolderFiles(dir.path() + "//", "*");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front().FullPath, dir.path() + "/x.txt");

    for (const FileEntry& entry : tallywise::ReadFolderFiles("/", "*"))
        EXPECT_EQ(entry.FullPath, "/" + entry.ShownName);
    const std::vector<FolderNode> top = tallywise::ReadSubfolders("/");
    EXPECT_TRUE(std::any_of(top.begin(), top.end(), [](const FolderNode& node) {
        return node.ShownName == "tmp" && node.FullPath == "/tmp";
    }));
    EXPECT_TRUE(tallywise::ReadFolderFiles("", "*").empty());
}

TEST(FolderReads, FolderGoneBeforeItIsReadReportsTheSystemsDescriptionAndPath)
{
    TestDir dir;
    dir.createDir("gone");
    const std::string gone = dir / "gone";
    fs::remove(gone);
    const std::string expected = tallywise::test::MissingFolderWords() + ": " + gone;
    const char separator = tallywise::Separator(tallywise::HostPathStyle());

#ifdef _WIN32
    // Windows names the folder as it was given, with its separator at the end.
    EXPECT_EQ(ErrorText([&] { tallywise::ReadFolderFiles(gone + separator, "*.*"); }),
              expected + separator);
#else
    EXPECT_EQ(ErrorText([&] { tallywise::ReadFolderFiles(gone + separator, "*.*"); }), expected);
#endif
    EXPECT_EQ(ErrorText([&] { tallywise::ReadFolderFiles(gone, ""); }), expected);
    EXPECT_EQ(ErrorText([&] { tallywise::ReadSubfolders(gone); }), expected);
}

TEST(FolderReads, SubfoldersAreVisibleFoldersAndLinksToThemInOrder)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows hides by the hidden and system attributes, not by a leading dot";
#endif
    TestDir dir;
    dir.createDir("b");
    dir.createDir("A/inner");
    dir.createDir("c/.git");
    dir.createFile("c/file.txt");
    dir.createDir(".hidden");
    dir.createLink("A", "link");
    dir.createLink("c/file.txt", "filelink");
    dir.createFile("f.txt");

    std::vector<std::tuple<std::string, std::string, bool>> found;
    for (const FolderNode& node : tallywise::ReadSubfolders(dir.path() + "/"))
        found.emplace_back(node.ShownName, node.FullPath, node.MayHaveSubfolders);

    const std::string base = dir.path();
    const std::vector<std::tuple<std::string, std::string, bool>> expected = {
        {"A", base + "/A", true},
        {"b", base + "/b", false},
        {"c", base + "/c", false},
        {"link", base + "/link", true}};
    EXPECT_EQ(found, expected);
}
