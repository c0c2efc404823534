// DoRename on real folders with random options and random folders, checked against the
// independent model. TALLYWISE_PROPERTY_CASES sets how many cases run (3000 by default),
// TALLYWISE_PROPERTY_SEED the seed of the first; a failure names the seed that replays it.
// POSIX only: the model renames as the kernel does (never replacing, in its words for each
// error, through links, with names of any bytes), and the cases are made with POSIX calls.

#include "engine/preview_lines.h"
#include "engine/rename_engine.h"
#include "platform/rename_forecast.h"
#include "tests/engine/lines_of.h"
#include "tests/engine/rename_model.h"
#include "tests/test_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tallywise {
namespace {

using model::Entry;
using model::Tree;
using test::TestDir;

constexpr std::uint64_t kDefaultCases = 3000;
constexpr std::uint64_t kDefaultSeed = 1;

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

class Random {
public:
    explicit Random(std::uint64_t seed) : m_engine(seed) { }

    // 0 to count - 1.
    std::size_t below(std::size_t count) { return static_cast<std::size_t>(m_engine() % count); }
    bool percent(unsigned chance) { return below(100) < chance; }
    template <typename T> const T& pick(const std::vector<T>& values)
    {
        return values[below(values.size())];
    }
    template <typename T> void shuffle(std::vector<T>& values)
    {
        std::shuffle(values.begin(), values.end(), m_engine);
    }

private:
    std::mt19937_64 m_engine;
};

// Bytes as C++ would write them, so names with control or non-UTF-8 bytes read clearly.
std::string Quoted(const std::string& bytes)
{
    std::string text = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte >= 127 || c == '"' || c == '\\') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            text += escape;
        } else {
            text += c;
        }
    }
    return text + "\"";
}

std::string Describe(const Tree& tree)
{
    std::ostringstream out;
    for (const auto& [key, entry] : tree) {
        static const char* const kinds[] = {"folder", "file", "link"};
        out << "  " << Quoted(key) << " " << kinds[static_cast<int>(entry.kind)] << " "
            << Quoted(entry.data) << " node " << entry.node << "\n";
    }
    return out.str();
}

std::string Describe(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "  " + Quoted(line) + "\n";
    return text;
}

// Every entry under root as the tree holds it, links not followed; a file's node is its
// inode number, so hard links share one.
Tree ReadTree(const std::string& root)
{
    Tree tree = {{"", {Entry::Kind::Folder, {}, 0}}};
    std::vector<std::string> folders = {""};
    while (!folders.empty()) {
        const std::string key = folders.back();
        folders.pop_back();
        DIR* folder = opendir((root + "/" + key).c_str());
        if (!folder)
            throw std::runtime_error("cannot read " + key);
        while (const dirent* item = readdir(folder)) {
            const std::string name = item->d_name;
            if (name == "." || name == "..")
                continue;
            const std::string child = key.empty() ? name : key + "/" + name;
            const std::string path = root + "/" + child;
            struct stat info;
            if (lstat(path.c_str(), &info) != 0)
                throw std::runtime_error("cannot look at " + child);
            Entry entry;
            if (S_ISDIR(info.st_mode)) {
                entry.kind = Entry::Kind::Folder;
                folders.push_back(child);
            } else if (S_ISLNK(info.st_mode)) {
                entry.kind = Entry::Kind::Link;
                std::string target(PATH_MAX, '\0');
                target.resize(
                    static_cast<std::size_t>(readlink(path.c_str(), target.data(), target.size())));
                entry.data = target;
                entry.node = info.st_ino;
            } else {
                std::ifstream in(path, std::ios::binary);
                entry.data.assign(std::istreambuf_iterator<char>(in), {});
                entry.node = info.st_ino;
            }
            tree[child] = entry;
        }
        closedir(folder);
    }
    return tree;
}

// The same entries, and the same names share a node in both (node numbers themselves differ).
bool SameTree(const Tree& a, const Tree& b)
{
    if (a.size() != b.size())
        return false;
    std::map<std::uint64_t, std::uint64_t> aToB;
    std::map<std::uint64_t, std::uint64_t> bToA;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.kind != j->second.kind ||
            i->second.data != j->second.data)
            return false;
        if (i->second.kind == Entry::Kind::Folder)
            continue;
        if (aToB.emplace(i->second.node, j->second.node).first->second != j->second.node ||
            bToA.emplace(j->second.node, i->second.node).first->second != i->second.node)
            return false;
    }
    return true;
}

// Each node with its content and how many names it has.
std::map<std::uint64_t, std::pair<std::string, int>> Nodes(const Tree& tree)
{
    std::map<std::uint64_t, std::pair<std::string, int>> nodes;
    for (const auto& [key, entry] : tree) {
        if (entry.kind == Entry::Kind::Folder)
            continue;
        auto& node = nodes[entry.node];
        node.first = entry.data;
        ++node.second;
    }
    return nodes;
}

std::string LastName(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

std::string Nul()
{
    return std::string(1, '\0');
}

// Pieces of base names and append strings: delimiters, "..", non-UTF-8 bytes and a NUL
// among plain text.
std::vector<std::string> NamePieces()
{
    return {"",         "n",    "x",        "Trip", "IMG_",      " ",        "_",        "a.b",
            ".",        "\xff", "\xc3\xa9", "sub/", "../",       "./",       "missing/", "sub/../",
            "../work/", "/",    "a/",       "n1",   "x\xfe\xfd", Nul() + "z"};
}

std::vector<std::string> Extensions()
{
    return {"", "jpg", "JPG", ".png", "a.b", "..", "/x", "sub/y", "\xff", "txt" + Nul()};
}

std::string OldName(Random& random)
{
    static const std::vector<std::string> stems = {
        "a",   "b",      "IMG_0007", "x1",       "x2",          "n1",      "n2",    "n01",
        "n-1", "Trip 3", ".hidden",  "\xff\xfe", "caf\xc3\xa9", "back.up", "0",     "-1",
        "1",   "x",      "n",        "n0-3",     "sub1",        "n1.a",    "n1\xff"};
    static const std::vector<std::string> extensions = {
        "", ".txt", ".JPG", ".jpg", ".tar.gz", ".", ".x.", ".png", ".b", ".xmp", ".JPG.xmp"};
    return random.pick(stems) + random.pick(extensions);
}

std::string RandomNamePart(Random& random)
{
    static const std::vector<std::string> pieces = NamePieces();
    std::string text;
    for (std::size_t count = random.below(3); count > 0; --count)
        text += random.pick(pieces);
    return text;
}

double RandomStart(Random& random)
{
    static const std::vector<double> starts = {
        0,    1,    -3,  7,    2147483647.0, -2147483648.0, 4294967296.0, 4294967297.5, 2.7,
        -2.5, -0.5, 0.4, 1e15, -1e15,        9.2e18,        -9.2e18,      99,           999};
    if (random.percent(2))
        return random.percent(50) ? 1e19 : std::nan("");
    if (random.percent(20))
        return static_cast<double>(random.below(2001)) - 1000;
    if (random.percent(10))
        return (static_cast<double>(random.below(2000001)) - 1000000) * 10007.3;
    return random.pick(starts);
}

double RandomStep(Random& random)
{
    static const std::vector<double> steps = {
        0, 1, 1, 1, -1, 2, 10, 1000000, 2147483648.0, -2147483649.0, 4294967296.0, 0.9, -1.9};
    if (random.percent(1))
        return std::numeric_limits<double>::infinity();
    if (random.percent(10))
        return static_cast<double>(random.below(2000001)) - 1000000;
    return random.pick(steps);
}

double RandomDigits(Random& random)
{
    static const std::vector<double> odd = {0, -4, 2.9, 15.99, 4096, 4097, 1e18, std::nan("")};
    if (random.percent(8))
        return random.pick(odd);
    return static_cast<double>(1 + random.below(15));
}

// One random case, built on disk under root and described in the model's terms.
class Case {
public:
    Case(std::uint64_t seed, const std::string& root) : m_random(seed), m_root(resolvedPath(root))
    {
        m_tree = {{"", {Entry::Kind::Folder, {}, 0}}};
        addFolder("top");
        addFolder("top/work");
        if (m_random.percent(60))
            addFolder("top/work/sub");
        chooseOptions();
        m_earlierRun = m_random.percent(25);
        if (m_earlierRun)
            addEarlierRun();
        for (std::size_t count = m_random.below(9); count > 0; --count)
            addEntry("top/work/" + OldName(m_random));
        for (const std::string folder : {"top", "top/work/sub"}) {
            for (std::size_t count = m_random.below(3); count > 0 && m_tree.count(folder); --count)
                addEntry(folder + "/" + OldName(m_random));
        }
        chooseCandidates();
        addCollisions();
    }

    const std::string& root() const { return m_root; }
    const Tree& tree() const { return m_tree; }
    const RenameOptions& options() const { return m_options; }
    const std::vector<CandidateFile>& candidates() const { return m_candidates; }

    std::string describe() const
    {
        std::ostringstream out;
        out.precision(17);
        out << "options: base " << Quoted(m_options.BaseName) << ", append "
            << Quoted(m_options.AppendString) << ", start " << m_options.StartNumber << ", step "
            << m_options.Step << ", digits " << m_options.NumberOfDigits << ", "
            << (m_options.ChangeExtensions ? "extension " + Quoted(m_options.Extension)
                                           : std::string("own extensions"))
            << "\ncandidates under " << m_root << ":\n";
        for (const CandidateFile& candidate : m_candidates)
            out << "  " << (candidate.Selected ? "[x] " : "[ ] ")
                << Quoted(candidate.FullPath.substr(m_root.size() + 1)) << "\n";
        out << "tree before:\n" << Describe(m_tree);
        return out.str();
    }

private:
    static std::string resolvedPath(const std::string& path)
    {
        char resolved[PATH_MAX];
        if (!realpath(path.c_str(), resolved))
            throw std::runtime_error("cannot resolve " + path);
        return resolved;
    }

    std::string path(const std::string& key) const { return m_root + "/" + key; }

    void addFolder(const std::string& key)
    {
        if (mkdir(path(key).c_str(), 0755) != 0)
            throw std::runtime_error("cannot make " + key);
        m_tree[key] = {Entry::Kind::Folder, {}, 0};
    }

    void addFile(const std::string& key)
    {
        const std::string content = "content " + std::to_string(++m_lastNode);
        std::ofstream out(path(key), std::ios::binary);
        if (!(out << content))
            throw std::runtime_error("cannot write " + key);
        m_tree[key] = {Entry::Kind::File, content, m_lastNode};
    }

    void addLink(const std::string& key, const std::string& target)
    {
        if (symlink(target.c_str(), path(key).c_str()) != 0)
            throw std::runtime_error("cannot link " + key);
        m_tree[key] = {Entry::Kind::Link, target, ++m_lastNode};
    }

    // A file, a link or a hard link of another file. Links lead to files by absolute path
    // or nowhere, so no path ever passes through one into a folder.
    void addEntry(const std::string& key)
    {
        if (m_tree.count(key))
            return;
        std::vector<std::string> files;
        for (const auto& [other, entry] : m_tree) {
            if (entry.kind == Entry::Kind::File)
                files.push_back(other);
        }
        const std::size_t roll = m_random.below(100);
        if (roll < 15) {
            addLink(key,
                    files.empty() || m_random.percent(30) ? path("gone")
                                                          : path(m_random.pick(files)));
        } else if (roll < 25 && !files.empty()) {
            const std::string& original = m_random.pick(files);
            if (link(path(original).c_str(), path(key).c_str()) != 0)
                throw std::runtime_error("cannot hard-link " + key);
            m_tree[key] = m_tree[original];
        } else {
            addFile(key);
        }
    }

    // The work folder's files in a random order, most of them selected, sometimes one
    // listed twice and sometimes one that is gone.
    void chooseCandidates()
    {
        for (const auto& [key, entry] : m_tree) {
            if (entry.kind != Entry::Kind::Folder && key.rfind("top/work/", 0) == 0 &&
                key.find('/', 9) == std::string::npos)
                m_candidates.push_back({path(key), m_random.percent(75)});
        }
        if (!m_candidates.empty() && m_random.percent(10))
            m_candidates.push_back({m_random.pick(m_candidates).FullPath, true});
        if (m_random.percent(10))
            m_candidates.push_back({path("top/work/ghost.txt"), true});
        if (!m_earlierRun)
            m_random.shuffle(m_candidates);
    }

    void chooseOptions()
    {
        m_options.BaseName = RandomNamePart(m_random);
        m_options.AppendString = RandomNamePart(m_random);
        m_options.StartNumber = RandomStart(m_random);
        m_options.Step = RandomStep(m_random);
        m_options.NumberOfDigits = RandomDigits(m_random);
        m_options.ChangeExtensions = m_random.percent(40);
        m_options.Extension = m_random.pick(Extensions());
    }

    // Entries made under some of the names the run will want: a file, a folder or a
    // broken link.
    void addCollisions()
    {
        const model::Prediction plan = model::Predict(m_options, m_candidates, m_root, m_tree);
        for (const std::string& newPath : plan.newPaths) {
            const std::optional<std::string> key = freeKey(newPath);
            if (!key || !m_random.percent(20))
                continue;
            const std::size_t kind = m_random.below(3);
            if (kind == 0)
                addFile(*key);
            else if (kind == 1)
                addFolder(*key);
            else
                addLink(*key, path("gone"));
        }
    }

    // Files named as an earlier run with the same options named them, as when Apply is
    // pressed twice: the new names then meet the old ones, spelled alike or otherwise.
    void addEarlierRun()
    {
        static const std::vector<std::string> extensions = {"", ".txt", ".jpg", ".JPG"};
        std::vector<CandidateFile> earlier;
        for (std::size_t count = 1 + m_random.below(6); count > 0; --count)
            earlier.push_back({path("top/work/earlier" + m_random.pick(extensions)), true});
        for (const std::string& newPath :
             model::Predict(m_options, earlier, m_root, m_tree).newPaths) {
            if (const std::optional<std::string> key = freeKey(newPath))
                addFile(*key);
        }
    }

    // The key of newPath when it names a free place in a folder of the tree.
    std::optional<std::string> freeKey(const std::string& newPath) const
    {
        if (newPath.find('\0') != std::string::npos)
            return std::nullopt;
        const std::size_t slash = newPath.rfind('/');
        const std::string name = newPath.substr(slash + 1);
        char folder[PATH_MAX];
        if (name.empty() || name == "." || name == ".." || name.size() > NAME_MAX ||
            !realpath(newPath.substr(0, slash + 1).c_str(), folder))
            return std::nullopt;
        const std::string folderPath = folder;
        if (folderPath != m_root && folderPath.rfind(m_root + "/", 0) != 0)
            return std::nullopt;
        const std::string key =
            (folderPath == m_root ? std::string() : folderPath.substr(m_root.size() + 1) + "/") +
            name;
        struct stat info;
        if (m_tree.count(key) || lstat(path(key).c_str(), &info) == 0)
            return std::nullopt;
        return key;
    }

    Random m_random;
    std::string m_root;
    Tree m_tree;
    std::uint64_t m_lastNode = 0;
    std::vector<CandidateFile> m_candidates;
    RenameOptions m_options;
    bool m_earlierRun = false;  // candidates then stay in name order
};

// Runs one case; an empty answer when DoRename did what the model says, else what differed.
std::string CheckCase(std::uint64_t seed, const std::string& root)
{
    const Case c(seed, root);
    const Tree before = ReadTree(c.root());
    if (!SameTree(before, c.tree()))
        return "the case was not built as described; on disk:\n" + Describe(before) + c.describe();
    const model::Prediction expected =
        model::Predict(c.options(), c.candidates(), c.root(), before);

    if (expected.conversionFails) {
        for (const bool apply : {false, true}) {
            const std::string error =
                test::ErrorText([&] { DoRename(c.options(), c.candidates(), apply); });
            if (error != "Invalid floating point operation")
                return "expected the conversion error, got: " + error + "\n" + c.describe();
        }
        return SameTree(ReadTree(c.root()), before)
            ? std::string()
            : "a failed run changed the disk\n" + c.describe();
    }

    // A preview foresees every refusal of the apply, with the apply's reason, and counts none.
    std::vector<std::string> previewLines = expected.lines;
    if (!previewLines.empty())
        previewLines[previewLines.size() - 2] = "0 file(s) renamed.";
    const RenameReport preview = DoRename(c.options(), c.candidates(), false);
    if (LinesOf(preview.Lines) != previewLines || preview.RefusedLines != expected.refusedLines)
        return "preview lines:\n" + Describe(LinesOf(preview.Lines)) + "expected:\n" +
            Describe(previewLines) + c.describe();
    if (!SameTree(ReadTree(c.root()), before))
        return "preview changed the disk\n" + c.describe();

    // Made file by file, as the file list shows them, the lines are the preview's own, with
    // companions numbered by their shots and without.
    const auto selected = std::count_if(c.candidates().begin(), c.candidates().end(),
                                        [](const CandidateFile& file) { return file.Selected; });
    std::vector<std::string_view> selectedNames;
    for (const CandidateFile& candidate : c.candidates()) {
        if (candidate.Selected)
            selectedNames.push_back(NamePart(candidate.FullPath, HostPathStyle()));
    }
    for (const bool companions : {false, true}) {
        RenameOptions options = c.options();
        options.NumberCompanions = companions;
        const RenameReport whole = companions ? DoRename(options, c.candidates(), false) : preview;
        // A forecast rewound foresees the same again, without reading the folders anew.
        RenameForecast forecast;
        for (int pass = 0; pass < 2 && selected > 0; ++pass) {
            forecast.Rewind();
            PreviewLines fileByFile(options, forecast, HostPathStyle(), selectedNames);
            for (const CandidateFile& candidate : c.candidates()) {
                if (!candidate.Selected)
                    continue;
                fileByFile.Add(candidate.FullPath);
                const std::size_t rank = fileByFile.size() - 1;
                const PreviewLines::Line made = fileByFile[rank];
                const bool refused =
                    std::binary_search(whole.RefusedLines.begin(), whole.RefusedLines.end(), rank);
                if (made.Text != whole.Lines.View(rank) ||
                    (made.Outcome == FileRename::Outcome::Refused) != refused)
                    return "file by file, companions " + std::to_string(companions) + ", pass " +
                        std::to_string(pass) + ", line " + std::to_string(rank) + " reads " +
                        Quoted(std::string(made.Text)) + ", the preview's " +
                        Quoted(std::string(whole.Lines.View(rank))) + "\n" + c.describe();
            }
        }
    }

    const RenameReport applied = DoRename(c.options(), c.candidates(), true);
    const Tree after = ReadTree(c.root());
    if (LinesOf(applied.Lines) != expected.lines || applied.RefusedLines != expected.refusedLines)
        return "apply lines:\n" + Describe(LinesOf(applied.Lines)) + "expected:\n" +
            Describe(expected.lines) + "disk after:\n" + Describe(after) + c.describe();
    if (!SameTree(after, expected.after))
        return "disk after apply:\n" + Describe(after) + "expected:\n" + Describe(expected.after) +
            c.describe();

    // Without its reason, a line shows the two names.
    std::vector<std::string> appliedLines = LinesOf(applied.Lines);
    for (const std::size_t refused : applied.RefusedLines)
        appliedLines[refused].erase(appliedLines[refused].rfind("  (not renamed: "));

    // The promises themselves, read from the disk and the report alone: every file keeps
    // its content and its number of names, and bears its old name or the name its line
    // gives. A path listed twice (a file that two patterns match) is renamed again the
    // second time, whichever file bears it then, so there a file may bear the name of
    // another file's line.
    if (Nodes(after) != Nodes(before))
        return "a file was lost, doubled or changed\n" + c.describe();
    std::map<std::string, std::vector<std::string>> givenNames;  // by old key
    std::vector<std::string> allGiven;
    std::size_t line = 0;
    for (const CandidateFile& candidate : c.candidates()) {
        if (!candidate.Selected)
            continue;
        const std::string& text = appliedLines[line++];
        const std::string given =
            text.substr(0, text.size() - LastName(candidate.FullPath).size() - 4);
        givenNames[candidate.FullPath.substr(c.root().size() + 1)].push_back(given);
        allGiven.push_back(given);
    }
    const bool listedTwice = std::any_of(givenNames.begin(), givenNames.end(),
                                         [](const auto& item) { return item.second.size() > 1; });
    for (const auto& [key, entry] : after) {
        const bool unmoved = before.count(key) && before.at(key).node == entry.node;
        if (entry.kind == Entry::Kind::Folder || unmoved)
            continue;
        std::vector<std::string> allowed;
        for (const auto& [oldKey, oldEntry] : before) {
            if (oldEntry.kind != Entry::Kind::Folder && oldEntry.node == entry.node &&
                givenNames.count(oldKey))
                allowed.insert(allowed.end(), givenNames[oldKey].begin(), givenNames[oldKey].end());
        }
        const std::vector<std::string>& names = listedTwice ? allGiven : allowed;
        if (std::find(names.begin(), names.end(), LastName(key)) == names.end())
            return Quoted(key) + " is a name no line gave to that file\n" + c.describe();
    }
    return {};
}

TEST(DoRenameProperty, MatchesTheModelOnRealFolders)
{
    const std::uint64_t cases = EnvironmentNumber("TALLYWISE_PROPERTY_CASES", kDefaultCases);
    const std::uint64_t first = EnvironmentNumber("TALLYWISE_PROPERTY_SEED", kDefaultSeed);
    // One folder for all cases, each case in a fresh sub-folder: making and removing
    // folders in the crowded temporary folder costs more than a whole case.
    TestDir dir;
    for (std::uint64_t seed = first; seed < first + cases; ++seed) {
        const std::string root = dir / std::to_string(seed);
        std::filesystem::create_directory(root);
        std::string failure;
        try {
            failure = CheckCase(seed, root);
        } catch (const std::exception& error) {
            failure = std::string("the case threw: ") + error.what() + "\n";
        }
        std::filesystem::remove_all(root);
        if (!failure.empty()) {
            ADD_FAILURE() << failure << "replay: TALLYWISE_PROPERTY_SEED=" << seed
                          << " TALLYWISE_PROPERTY_CASES=1 engine_tests"
                          << " --gtest_filter=DoRenameProperty.*";
            return;
        }
    }
}

}  // namespace
}  // namespace tallywise
