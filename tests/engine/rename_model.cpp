#include "tests/engine/rename_model.h"

#include "tests/engine/number_oracle.h"

#include <cerrno>
#include <cstring>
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

// The longest name and the longest path, with its terminating NUL, that Linux and its
// usual file systems take.
constexpr std::size_t kLongestName = 255;
constexpr std::size_t kPathBuffer = 4096;

// The tree in memory, renaming as renameat2(RENAME_NOREPLACE) does, taking the new name's
// way from the old name's folder; every refusal is the error number the system gives.
class Disk {
public:
    Disk(std::string root, Tree tree) : m_root(std::move(root)), m_tree(std::move(tree)) { }

    const Tree& tree() const { return m_tree; }

    // 0 when renamed, else the error: the way to the new name's folder is walked first,
    // then the names are judged as the kernel judges them: the new name's length before
    // the old name's presence, then whether the new name is taken.
    int rename(const std::string& oldPath, const std::string& newPath)
    {
        if (oldPath.find('\0') != std::string::npos || newPath.find('\0') != std::string::npos)
            return EINVAL;
        const std::string folder = UpToLastSlash(oldPath);
        const std::string oldKey = keyOf(folder) + AfterLastSlash(oldPath);
        const std::string below = newPath.substr(folder.size());
        const std::string way = UpToLastSlash(below);
        const std::string last = below.substr(way.size());
        std::string at = keyOf(folder);
        if (!at.empty())
            at.pop_back();
        if (const int error = walk(way, at))
            return error;
        if (last.empty())
            return ENOENT;
        if (last == "." || last == "..")
            return EEXIST;
        if (last.size() > kLongestName)
            return ENAMETOOLONG;
        if (!m_tree.count(oldKey))
            return ENOENT;
        const std::string newKey = Join(at, last);
        if (m_tree.count(newKey))
            return EEXIST;
        m_tree[newKey] = m_tree[oldKey];
        m_tree.erase(oldKey);
        return 0;
    }

private:
    // The key prefix of a folder path under the root: "" for the root, else "top/work/".
    std::string keyOf(const std::string& folder) const
    {
        if (folder.compare(0, m_root.size() + 1, m_root + "/") != 0)
            throw std::logic_error("the model knows nothing outside its root: " + folder);
        return folder.substr(m_root.size() + 1);
    }

    // Walks way ("sub/../a/", relative to the folder at key at) as openat does, setting at
    // to the folder it ends in; the error when it does not end in a folder.
    int walk(const std::string& way, std::string& at) const
    {
        const std::size_t start = way.find_first_not_of('/');
        if (start != std::string::npos && way.size() - start >= kPathBuffer)
            return ENAMETOOLONG;
        std::size_t begin = 0;
        for (std::size_t slash; (slash = way.find('/', begin)) != std::string::npos;
             begin = slash + 1) {
            const std::string component = way.substr(begin, slash - begin);
            if (component.empty() || component == ".")
                continue;
            if (component == "..") {
                if (at.empty())
                    throw std::logic_error("the model knows nothing above its root: " + way);
                at = ParentKey(at);
                continue;
            }
            if (component.size() > kLongestName)
                return ENAMETOOLONG;
            const auto entry = m_tree.find(Join(at, component));
            if (entry == m_tree.end())
                return ENOENT;
            // Links lead by absolute path to files or nowhere, or to another link.
            auto target = entry;
            while (target != m_tree.end() && target->second.kind == Entry::Kind::Link)
                target = m_tree.find(target->second.data.substr(m_root.size() + 1));
            if (target == m_tree.end())
                return ENOENT;
            if (target->second.kind != Entry::Kind::Folder)
                return ENOTDIR;
            at = entry->first;
        }
        return 0;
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
            prediction.lines.back() += "  (not renamed: outside the folder)";
            prediction.refusedLines.push_back(line);
        } else if (const int error = disk.rename(candidate.FullPath, newPath)) {
            prediction.lines.back() += std::string("  (not renamed: ") + std::strerror(error) + ")";
            prediction.refusedLines.push_back(line);
        } else {
            ++renamed;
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
