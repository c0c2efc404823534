#include "tests/engine/rename_model.h"

#include "tests/engine/number_oracle.h"

#include <optional>
#include <stdexcept>

namespace tallywise::model {
namespace {

using oracle::Decimal;
using oracle::DigitCount;
using oracle::Padded;
using oracle::Whole;
using oracle::Wrap32;

std::string AfterLastSlash(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string UpToLastSlash(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string OwnExtension(const std::string& path)
{
    const std::string name = AfterLastSlash(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string Join(const std::string& key, const std::string& name)
{
    return key.empty() ? name : key + "/" + name;
}

std::string ParentKey(const std::string& key)
{
    const std::size_t slash = key.rfind('/');
    return slash == std::string::npos ? std::string() : key.substr(0, slash);
}

// The longest name and the longest path, with its terminating NUL, that Linux and its
// usual file systems take.
// Every ".." of the name leads one folder up, every other name but "." one down; the
// name leaves its folder when it ever stands above where it began.
bool LeavesItsFolder(const std::string& name)
{
    int depth = 0;
    std::size_t begin = 0;
    while (true) {
        const std::size_t slash = name.find('/', begin);
        const std::string component =
            name.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
        if (component == ".." && --depth < 0)
            return true;
        if (component != ".." && !component.empty() && component != ".")
            ++depth;
        if (slash == std::string::npos)
            return false;
        begin = slash + 1;
    }
}

constexpr std::size_t kLongestName = 255;
constexpr std::size_t kPathBuffer = 4096;

// The tree in memory, renaming as renameat2(RENAME_NOREPLACE) does.
class Disk {
public:
    Disk(std::string root, Tree tree) : m_root(std::move(root)), m_tree(std::move(tree)) { }

    const Tree& tree() const { return m_tree; }

    bool rename(const std::string& oldPath, const std::string& newPath)
    {
        if (oldPath.find('\0') != std::string::npos || newPath.find('\0') != std::string::npos ||
            newPath.size() >= kPathBuffer)
            return false;
        const std::optional<std::string> from = key(oldPath);
        const std::optional<std::string> to = key(newPath);
        if (!from || !to || !m_tree.count(*from))
            return false;
        // A taken name is never replaced, the entry's own name by another path included.
        if (m_tree.count(*to))
            return false;
        m_tree[*to] = m_tree[*from];
        m_tree.erase(*from);
        return true;
    }

private:
    // The key that path names: every folder on the way must be a folder of the tree, and
    // the last component a name.
    std::optional<std::string> key(const std::string& path) const
    {
        if (path.compare(0, m_root.size() + 1, m_root + "/") != 0)
            return std::nullopt;
        std::vector<std::string> components;
        std::size_t begin = m_root.size() + 1;
        for (std::size_t slash; (slash = path.find('/', begin)) != std::string::npos;
             begin = slash + 1)
            components.push_back(path.substr(begin, slash - begin));
        const std::string last = path.substr(begin);
        if (last.size() > kLongestName)
            return std::nullopt;
        std::string at;
        for (const std::string& component : components) {
            if (component.size() > kLongestName)
                return std::nullopt;
            if (component.empty() || component == ".")
                continue;
            if (component == "..") {
                if (at.empty())
                    throw std::logic_error("the model knows nothing above its root: " + path);
                at = ParentKey(at);
                continue;
            }
            const auto entry = m_tree.find(Join(at, component));
            if (entry == m_tree.end() || entry->second.kind != Entry::Kind::Folder)
                return std::nullopt;
            at = entry->first;
        }
        if (last.empty() || last == "." || last == "..")
            return std::nullopt;
        return Join(at, last);
    }

    std::string m_root;
    Tree m_tree;
};

}  // namespace

Prediction Predict(const RenameOptions& options, const std::vector<CandidateFile>& candidates,
                   const std::string& root, const Tree& before)
{
    Prediction prediction;
    prediction.after = before;
    const std::optional<long long> start = Whole(options.StartNumber);
    const std::optional<long long> step = Whole(options.Step);
    if (!start || !step) {
        prediction.conversionFails = true;
        return prediction;
    }
    bool anySelected = false;
    for (const CandidateFile& candidate : candidates)
        anySelected = anySelected || candidate.Selected;
    if (!anySelected)
        return prediction;
    const std::optional<long long> digits = DigitCount(options.NumberOfDigits);
    if (!digits) {
        prediction.conversionFails = true;
        return prediction;
    }

    Disk disk(root, before);
    const long long first = Wrap32(*start);
    const long long increment = Wrap32(*step);
    long long index = 0;
    long long renamed = 0;
    for (const CandidateFile& candidate : candidates) {
        if (!candidate.Selected)
            continue;
        const std::string extension =
            options.ChangeExtensions ? "." + options.Extension : OwnExtension(candidate.FullPath);
        const std::string name = options.BaseName + options.AppendString +
            Padded(Wrap32(first + index * increment), *digits) + extension;
        const std::string newPath = UpToLastSlash(candidate.FullPath) + name;
        prediction.newPaths.push_back(newPath);
        prediction.lines.push_back(AfterLastSlash(newPath) + " <- " +
                                   AfterLastSlash(candidate.FullPath));
        const std::size_t line = prediction.lines.size() - 1;
        if (LeavesItsFolder(name)) {
            prediction.outsideLines.push_back(line);
            prediction.refusedLines.push_back(line);
        } else if (disk.rename(candidate.FullPath, newPath)) {
            ++renamed;
        } else {
            prediction.refusedLines.push_back(line);
        }
        ++index;
    }
    prediction.lines.emplace_back();
    prediction.lines.push_back(Decimal(renamed) + " file(s) renamed.");
    prediction.lines.push_back(Decimal(Wrap32(first + index * increment)) + " next new value.");
    prediction.after = disk.tree();
    return prediction;
}

}  // namespace tallywise::model
